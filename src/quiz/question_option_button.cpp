/*
 * Judges a tapped option and replays remembered taps, both through the controller's shared state:
 * truePoint, wrongPoint and the two lists of options not yet revealed. A tap and a replay move the
 * same counters and lists, but only the tap plays a sound, is spoken and is written to
 * clickedButtons. A replay picks its counter and list by the correct flag, so the flag and the
 * lists must be filled from the record first. Nothing here ends a question; that is left to the
 * controller's frame.
 */
#include "quiz/question_option_button.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets/accessible_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "presentation/audio_manager.h"
#include "presentation/spoken_name.h"
#include "quiz/game_manager.h"
#include "quiz/scene_calls.h"

namespace quiz {
namespace {

void Remove(std::vector<engine::Button*>& list, engine::Button* button) {
  list.erase(std::remove(list.begin(), list.end(), button), list.end());
}

// Said aloud for a player who cannot see the marks: "tomato: right, 2/3 found", "tomato: wrong".
void Announce(const engine::Object& option, bool right, int found) {
  const auto* label = option.GetComponent<engine::AccessibleLabel>();
  const std::string name = label ? label->name : std::string();
  option.scene().engine().announcements().Say(
      presentation::SpokenText(right ? "SPOKEN_RIGHT" : "SPOKEN_WRONG", {name, std::to_string(found) + "/3"}));
}

}  // namespace

// A third right answer with no mistakes gives 3 - 0 - 1 = 2, so "Correct3"; with one mistake it
// gives 1, so "Correct2". Other results, negative ones included, fall to "Correct1".
const char* QuestionOptionButton::CorrectSound(int truePointAfter, int wrongPoint) {
  const int b = truePointAfter - wrongPoint - 1;
  return b == 2 ? "Correct3" : b == 1 ? "Correct2" : "Correct1";
}

void QuestionOptionButton::Awake() {
  btn = object().GetComponent<engine::Button>();
  // Kept because ShowJudged overwrites the button's tint with white on a right option;
  // ResetQuestionButton puts this one back.
  if (btn) greyedTint_ = btn->disabledTint;
}

void QuestionOptionButton::ShowJudged() {
  ShowObject(correct ? correctImage : falseImage);
  if (!correct) return;
  if (btn) btn->disabledTint = {1, 1, 1, 1};
  if (frame) frame->color = rightColor;
}

void QuestionOptionButton::OnClick() {
  GameManager* game = GameManager::Instance;
  // A finished dish, or one whose attempt is decided, takes no more answers.
  if (!game || !game->AttemptOpen()) return;
  if (btn) btn->interactable = false;
  if (correct) {
    game->truePoint += 1;
    PlaySound(CorrectSound(game->truePoint, game->wrongPoint));
    // Off the list, so a correct-answer hint can't pick this option and count it a second time.
    Remove(game->correctAnswers, btn);
  } else {
    game->wrongPoint += 1;
    PlaySound("False");
    Remove(game->falseAnswers, btn);
  }
  ShowJudged();
  Announce(object(), correct, game->truePoint);
  if (records::Question* q = game->CurrentQuestion(); q && buttonNumber >= 0 && buttonNumber < records::kOptionCount)
    q->clickedButtons[static_cast<size_t>(buttonNumber)] = true;
}

void QuestionOptionButton::CheckIfClicked() {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  records::Question* q = game->CurrentQuestion();
  if (!q || buttonNumber < 0 || buttonNumber >= records::kOptionCount ||
      !q->clickedButtons[static_cast<size_t>(buttonNumber)])
    return;
  if (correct) {
    game->truePoint += 1;
    Remove(game->correctAnswers, btn);
  } else {
    game->wrongPoint += 1;
    Remove(game->falseAnswers, btn);
  }
  ShowJudged();
  if (btn) btn->interactable = false;
}

void QuestionOptionButton::ResetQuestionButton() {
  // The caller must set the flag again from the record before the option is judged.
  correct = false;
  if (correctImage) correctImage->Hide();
  if (falseImage) falseImage->Hide();
  if (btn) {
    btn->interactable = true;
    btn->disabledTint = greyedTint_;
  }
  if (frame) frame->color = frameColor;
}

void QuestionOptionButton::ResetClickedCheck() {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  if (records::Question* q = game->CurrentQuestion(); q && buttonNumber >= 0 && buttonNumber < records::kOptionCount)
    q->clickedButtons[static_cast<size_t>(buttonNumber)] = false;
}

}  // namespace quiz
