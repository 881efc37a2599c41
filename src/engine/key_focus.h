// Keyboard and gamepad focus over the scene's controls. The focus rests on a
// control a finger could press now (active, taking focus, its middle on screen
// and not covered by another screen or pop-up; a control scrolled out of its
// list counts, and is scrolled into view when focused), in reading order: rows
// from the top, each from the left.
//   Tab / Shift+Tab     next / previous control, wrapping
//   arrows              the nearest control in that direction (a focused
//                       widget may take them first: a slider's left and right)
//   Enter / Space       presses the focused control, as a tap on its middle does
//   a KeyShortcut's key presses its control directly
// The ring around the focused control shows once a key has moved or pressed,
// and hides at the next tap, click or drag of the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {

class Component;
class Object;
class Scene;
struct DrawList;

// A control the focus can reach, with its rectangle on screen (pixels, y down).
struct FocusTarget {
  Component* widget = nullptr;
  Object* object = nullptr;
  Rect screen;
  std::string name;  // what a screen reader says for it (its label's text, or its AccessibleLabel)
};

class KeyFocus {
 public:
  explicit KeyFocus(Scene& scene) : scene_(scene) {}

  // The frame's keys, before its taps: moves the focus or presses. Keys it used are consumed.
  void HandleKeys(Input& input);
  // The pointer was used: the ring hides (the focus stays where it was for the next key).
  void PointerUsed() { ringVisible_ = false; }
  // Moves the focus to this control, with its ring (from a screen reader's own focus, say); false when it
  // cannot take it.
  bool FocusOn(const Object& object);
  // Presses the control the focus is on, as Enter does; false when none.
  bool PressFocused();

  // What the focus can reach now, in reading order.
  std::vector<FocusTarget> Targets() const;
  // The focused control, if it is still reachable (nullptr otherwise).
  Object* focused() const;
  bool ringVisible() const { return ringVisible_; }
  // Draws the ring around the focused control (after the scene, on top of it).
  void DrawRing(DrawList& list) const;
  // At the end of a frame: while the ring shows, a focused control that can no longer take the focus but is
  // still shown (an option just picked) hands it to the next of its siblings that can (else the one before);
  // one that went away (its screen closed or covered) hands it to the first control of what is shown now
  // (the first FirstFocus one, if any).
  void EndOfFrame();
  // Something reachable, its focus or its name changed since the last call (for a screen reader's mirror).
  bool TakeChanged();
  // The object is about to be freed: a focus on it or inside it goes (the scene tells).
  void Forget(const Object& gone);

 private:
  void Move(Key key, const std::vector<FocusTarget>& targets);
  void Press(Object& target);
  void ScrollIntoView(const FocusTarget& target);
  // The open list or menu, if any.
  Component* OpenList() const;
  // The widget by which the focus can reach o now (nullptr: it cannot), and o's box on screen.
  Component* Reach(const Object& o, const Component* open, Rect* box) const;

  Scene& scene_;
  // Forgotten before its object is freed (Forget).
  Object* focused_ = nullptr;
  bool ringVisible_ = false;
  std::string lastSeen_;
};

}  // namespace engine
