// Marks a round control (a disc-shaped button): the focus ring around it is a
// circle instead of a box with rounded corners.
#pragma once

#include "engine/component.h"

namespace engine {

class RoundFocus : public ComponentOf<RoundFocus> {
 public:
  static constexpr const char* kTypeName = "RoundFocus";
};

}  // namespace engine
