// A component is a piece of behaviour attached to a scene object. The scene
// calls its lifecycle hooks at fixed moments:
//   Awake        once, when its object is first active in the hierarchy
//   OnEnable     each time it becomes active (object shown and component enabled)
//   Start        once, before its first Update, after every Awake of the scene load
//   Update       every frame while active
//   LateUpdate   every frame while active, after every component's Update
//   OnDisable    each time it stops being active
//   OnDestroy    once, when it is destroyed (only if it was awoken)
// and the application's events (focus, pause, quit) while active.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {

class Object;
class Scene;
class Engine;
struct DrawContext;
using CloneMap = std::unordered_map<const Object*, Object*>;

class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  // The component's own switch. Switching it while its object is active runs
  // OnEnable / OnDisable at once.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Awoken, enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return active_; }
  bool awoken() const { return awoken_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Whether the class has a LateUpdate of its own (ComponentOf answers): the scene calls only those.
  virtual bool HasLateUpdate() const { return false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Drawing and pointer input, for widgets.
  virtual void Draw(DrawContext& /*ctx*/) const {}
  virtual bool IsRaycastTarget() const { return false; }
  // Whether a point of the object's frame lies on the widget (its rectangle by default).
  virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
  // The part of the object's frame its drawing covers, given its rectangle (the rectangle by default; a
  // slider's handle reaches past the ends of its track): the focus ring goes around it.
  virtual Rect DrawnRect(const Rect& rect) const { return rect; }
  // A tap (pointer press and release) at a world point; true when handled.
  virtual bool OnPointerClick(Vec2 /*worldPoint*/) { return false; }
  // The pointer, pressed on this widget, is held at a world point; true when handled.
  virtual bool OnPointerDrag(Vec2 /*worldPoint*/) { return false; }
  // The pointer, pressed on this widget, let go at a world point (afterDrag: it was dragged; false when the
  // press was a tap or was cancelled); true when handled.
  virtual bool OnPointerUp(Vec2 /*worldPoint*/, bool /*afterDrag*/) { return false; }
  // The mouse wheel over this widget, in notches (positive: turned away from the player); true when handled.
  virtual bool OnScroll(float /*notches*/) { return false; }

  // Keyboard and gamepad focus: whether the focus may rest on this widget now, and a key while it has it
  // (true when the widget took it: a slider's left and right, an open list's rows).
  virtual bool TakesFocus() const { return false; }
  virtual bool OnFocusKey(Key /*key*/) { return false; }

  // The text a label shows, for the scene dump and the driver's checks.
  virtual const std::string* shownText() const { return nullptr; }
  // A drop-down's pick of an option as a player would make it; false when
  // this component has no options.
  virtual bool ChooseOption(int /*index*/) { return false; }
  // While this widget is the scene's modal one (an open drop-down list), it
  // takes the taps on it before anything else, a tap anywhere else comes here
  // instead and goes no further, and DrawOverlay draws on top of the scene.
  virtual void OnTapOutside() {}
  // While it is the modal one, the back key comes here (by default it closes
  // it as a tap beside it would) and no component sees that key that frame.
  virtual void OnBack() { OnTapOutside(); }
  virtual void DrawOverlay(DrawContext& /*ctx*/) const {}

  // An interface rectangle that clips what its children draw.
  virtual bool ClipsChildren() const { return false; }
  // After a template was copied: map references into the template onto the copy.
  virtual void OnCloned(const CloneMap& /*map*/) {}
  // The copy it belongs to became a top-level object (root) away from its template: a point of the
  // template's parent frame lies at point * scale + offset in the world now.
  virtual void OnPlacedAsCopy(const Object& /*root*/, Vec2 /*scale*/, Vec2 /*offset*/) {}
  // Whether the pointer held down on it draws it pressed (a button that takes taps now).
  virtual bool ShowsPressed() const { return false; }

  // A copy with the same settings, not yet attached and not awoken.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The class name shown by the scene dump.
  virtual const char* TypeName() const = 0;

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool active_ = false;
  bool destroyed_ = false;
  int liveIndex_ = -1;
};

// Derive components from ComponentOf<Self> (with a static kTypeName) to get
// Clone and TypeName; ComponentOf<Self, Base> when they share a base widget.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const char* TypeName() const override { return Derived::kTypeName; }
  bool HasLateUpdate() const override {
    return !std::is_same_v<decltype(&Derived::LateUpdate), decltype(&Component::LateUpdate)>;
  }
};

}  // namespace engine
