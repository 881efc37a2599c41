// Marks where the focus keys start on a screen: when the focused control goes
// away (its screen closed), the focus moves to the first marked control shown
// now (in reading order), else to the first control. A screen's main content
// (the cuisines, the cards, the options) is marked, so that the currency bar
// above it is not where every screen starts.
#pragma once

#include "engine/component.h"

namespace engine {

class FirstFocus : public ComponentOf<FirstFocus> {
 public:
  static constexpr const char* kTypeName = "FirstFocus";
};

}  // namespace engine
