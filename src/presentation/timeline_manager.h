// Brings the next question in: starts the question picture's animation, then
// the option buttons'. Sits on the game controller's object.
#pragma once

#include "engine/component.h"

namespace engine {
class TimelinePlayer;
}

namespace presentation {

class TimelineManager : public engine::ComponentOf<TimelineManager> {
 public:
  static constexpr const char* kTypeName = "TimelineManager";

  engine::TimelinePlayer* questionImage = nullptr;
  engine::TimelinePlayer* questionButtons = nullptr;

  void NextQuestionAnim();
};

}  // namespace presentation
