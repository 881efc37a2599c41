// Widens where a control takes a finger: its rectangle, grown about its
// centre to at least minSize units each way, takes taps and drags for its
// object, though its drawing stays as it is. For a small control that a
// thumb must still hit.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class TapArea : public ComponentOf<TapArea> {
 public:
  static constexpr const char* kTypeName = "TapArea";

  Vec2 minSize{0, 0};  // in the object's units

  // The rectangle that takes the finger, given the object's own.
  Rect Area(const Rect& rect) const;
  bool IsRaycastTarget() const override { return true; }
  bool HitTest(Vec2 local, const Rect& rect) const override { return Area(rect).Contains(local); }
};

}  // namespace engine
