// A label (or a group of them) on something that turns, such as a prize on
// the wheel's disc: it keeps the turn it was placed with while that leaves it
// readable, and turns half round whenever it would read upside down (turned
// more than a quarter turn from upright on the screen), so it is read from
// the outside on the upper half of a disc and from the inside on the lower
// half, never upside down.
#pragma once

#include "engine/component.h"

namespace presentation {

class KeepReadable : public engine::ComponentOf<KeepReadable> {
 public:
  static constexpr const char* kTypeName = "KeepReadable";

  void Awake() override;
  void OnEnable() override { Turn(); }
  void LateUpdate() override { Turn(); }  // after what turns it has moved this frame

 private:
  void Turn();
  float placed_ = 0;  // degrees, the turn it was placed with
};

}  // namespace presentation
