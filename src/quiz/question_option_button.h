// One of the six picture options of the question screen. A tap judges it
// against the question's data, plays the matching sound, marks the picture,
// counts it in the controller's truePoint or wrongPoint and remembers it in
// the question's clickedButtons, so a question left half-way comes back with
// its taps.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class Image;
class Object;
class TimelinePlayer;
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
  // The square behind the picture: a right pick turns it rightColor and keeps its picture in full
  // colour, where a wrong one is greyed out like any button that can no longer be tapped.
  engine::Image* frame = nullptr;
  engine::Color frameColor{1, 1, 1, 1};
  engine::Color rightColor{0.8f, 0.93f, 0.8f, 1};
  // A hint's answer looks like no play: a right option the bulb revealed carries the bulb's mark on a square of
  // its own colour, and a wrong option the magnifier removed fades out with no mark (it cost nothing).
  // Without them a hint marks the option as a play would.
  engine::Object* hintImage = nullptr;
  engine::Color revealedColor{1, 0.93f, 0.7f, 1};
  engine::TimelinePlayer* removeFade = nullptr;  // on its own object: fades it out
  // After a lost dish its right options light up for a moment before the result: their square turns
  // rightColor, their picture is in full colour and lightUp (on its own object) pulses it.
  engine::TimelinePlayer* lightUp = nullptr;

  // The tap: "Correct1", "Correct2" or "Correct3" by correct minus wrong answers, or "False".
  void OnClick();
  // Counts and marks again a tap remembered from an earlier visit (no sound).
  void CheckIfClicked();
  // The option judged (tapped, remembered or revealed by a hint): its mark, and a right one in colour.
  void ShowJudged();
  // The option revealed by a hint (see hintImage).
  void ShowRevealed();
  // A right option shown once the dish is lost.
  void ShowRightAnswer();
  // Unmarked, tappable, not correct, in full view.
  void ResetQuestionButton();
  // Forgets this option's remembered tap.
  void ResetClickedCheck();

  void Awake() override;

  // The sound of a correct answer once counted: by truePoint minus wrongPoint after the count.
  static const char* CorrectSound(int truePointAfter, int wrongPoint);

 private:
  engine::Color greyedTint_{1, 1, 1, 1};  // its button's own tint for an option no longer tappable
};

}  // namespace quiz
