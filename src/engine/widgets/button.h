// A tappable button. Taps reach its onClick listeners only while it is
// interactable and active; a non-interactable button greys its picture, and
// one held down under the pointer darkens it.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class Button : public ComponentOf<Button> {
 public:
  static constexpr const char* kTypeName = "Button";

  bool interactable = true;
  // Whether the focus keys stop on it (a button another one presses for it, such as a card's picture, does not).
  bool focusable = true;
  Color disabledTint{0.62f, 0.62f, 0.62f, 0.6f};
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  Event<> onClick;

  // A player's tap: false (and nothing happens) when inactive or not interactable.
  bool Press();
  bool OnPointerClick(Vec2) override { return Press(); }
  bool TakesFocus() const override { return interactable && focusable; }
  bool ShowsPressed() const override { return interactable; }
};

}  // namespace engine
