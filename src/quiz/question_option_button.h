// One of the six picture options of the question screen. A tap judges it
// against the question's data, plays the matching sound, marks the picture,
// counts it in the controller's truePoint or wrongPoint and remembers it in
// the question's clickedButtons, so a question left half-way comes back with
// its taps.
#pragma once

#include "engine/component.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace quiz {

class QuestionOptionButton : public engine::ComponentOf<QuestionOptionButton> {
 public:
  static constexpr const char* kTypeName = "QuestionOptionButton";

  bool correct = false;   // set by question play from correctAnswerID
  int buttonNumber = 0;   // 0 to 5: its position and its index in clickedButtons
  engine::Button* btn = nullptr;  // its own button, found when it is created
  engine::Object* falseImage = nullptr;
  engine::Object* correctImage = nullptr;

  // The tap: "Correct1", "Correct2" or "Correct3" by correct minus wrong answers, or "False".
  void OnClick();
  // Counts and marks again a tap remembered from an earlier visit (no sound).
  void CheckIfClicked();
  // Unmarked, tappable, not correct.
  void ResetQuestionButton();
  // Forgets this option's remembered tap.
  void ResetClickedCheck();

  void Awake() override;

  // The sound of a correct answer once counted: by truePoint minus wrongPoint after the count.
  static const char* CorrectSound(int truePointAfter, int wrongPoint);
};

}  // namespace quiz
