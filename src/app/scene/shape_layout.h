// Lays a screen out for the shape of the rectangle it is given: its portrait
// arrangement, or, once that rectangle has room for two phone columns side by
// side (a landscape window), its landscape one. Each placement holds both
// rectangles of one object; the screen switches whenever its rectangle
// crosses the width (a window resized, a banner's strip taken from it).
#pragma once

#include <deque>
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace app::scene {

class ShapeLayout : public engine::ComponentOf<ShapeLayout> {
 public:
  static constexpr const char* kTypeName = "ShapeLayout";
  struct Placement {
    engine::Object* object = nullptr;
    engine::RectTransform portrait, landscape;
    float portraitScale = 1, landscapeScale = 1;
  };
  std::deque<Placement> placements;  // a deque: what Landscape returned stays valid
  // Interface units of width from which the landscape arrangement is used: two phone columns drawn 1.3
  // times larger fit in it (a 1200 x 700 window is 3291 units wide, 1024 x 768 only 2560).
  float landscapeWidth = 2800;
  // Called after each switch (and the first placing), with the arrangement now used: for what a rectangle
  // alone does not say (an animation's keys, a text's alignment).
  std::function<void(bool landscape)> onSwitch;

  // Keeps the object's rectangle (and scale) as it is now for portrait and gives it another for
  // landscape, where it may also be drawn larger.
  engine::RectTransform& Landscape(engine::Object& object, float scale = 1);

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  bool landscape() const { return landscape_; }

 private:
  void Apply();
  bool applied_ = false, landscape_ = false;
};

}  // namespace app::scene
