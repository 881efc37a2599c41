// What a screen reader says for a control whose own text does not say it (a
// picture option's ingredient, a round back button). Without one, a control
// is read by the text of its label.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

class AccessibleLabel : public ComponentOf<AccessibleLabel> {
 public:
  static constexpr const char* kTypeName = "AccessibleLabel";
  std::string name;
};

}  // namespace engine
