// A key that presses this object's control directly (the question's options
// take 1 to 6), wherever the focus is, as long as a finger could press it.
#pragma once

#include "engine/component.h"
#include "engine/input.h"

namespace engine {

class KeyShortcut : public ComponentOf<KeyShortcut> {
 public:
  static constexpr const char* kTypeName = "KeyShortcut";
  Key key = Key::Digit1;
};

}  // namespace engine
