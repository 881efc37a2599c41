// Clips everything its object's children draw (and where they catch taps) to
// its rectangle, as the tutorial pager needs.
#pragma once

#include "engine/component.h"

namespace engine {

class RectMask : public ComponentOf<RectMask> {
 public:
  static constexpr const char* kTypeName = "RectMask";
  bool ClipsChildren() const override { return true; }
};

}  // namespace engine
