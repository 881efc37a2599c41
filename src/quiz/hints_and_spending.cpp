// The three hints (a correct option, a wrong option, the dish's information
// text), each paid with one use of its own counter, and the spending of pass
// tickets (reopening a finished question) and gold keys (opening a cuisine).
// With an empty counter, or nothing left to reveal, nothing happens.
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "presentation/audio_manager.h"
#include "quiz/category_button.h"
#include "quiz/game_manager.h"
#include "quiz/scene_calls.h"
#include "quiz/linked_components.h"
#include "quiz/question_button.h"
#include "quiz/question_option_button.h"

namespace quiz {
namespace {

// Reveals one button of the list, chosen at random, and takes it off the list.
QuestionOptionButton* RevealOne(engine::Engine& engine, std::vector<engine::Button*>& list) {
  const int i = engine.random().Range(0, static_cast<int>(list.size()));
  engine::Button* button = list[static_cast<size_t>(i)];
  list.erase(list.begin() + i);
  if (!button) return nullptr;
  button->interactable = false;
  auto* option = button->object().GetComponent<QuestionOptionButton>();
  if (option) option->ShowRevealed();
  return option;
}

}  // namespace

void GameManager::ShowOneCorrectAnswer() {
  if (!gameData || gameData->hintCorrect <= 0 || correctAnswers.empty() || !AttemptOpen()) return;
  PlaySound("Correct");
  RevealOne(engine(), correctAnswers);
  truePoint += 1;
  PlaySound(QuestionOptionButton::CorrectSound(truePoint, wrongPoint));
  gameData->hintCorrect -= 1;
}

void GameManager::ShowOneFalseAnswer() {
  if (!gameData || gameData->hintFalse <= 0 || falseAnswers.empty() || !AttemptOpen()) return;
  PlaySound("False");
  RevealOne(engine(), falseAnswers);
  gameData->hintFalse -= 1;
}

void GameManager::ShowQuestionInfo() {
  records::Question* q = CurrentQuestion();
  if (!q || !gameData || q->infoHintHasUsed || gameData->hintInfo <= 0 || !AttemptOpen()) return;
  PlaySound("InfoHint");
  q->infoHintHasUsed = true;
  if (questionInfo) questionInfo->Show();
  gameData->hintInfo -= 1;
}

void GameManager::SpendPassTicketForQuestion() {
  if (!gameData || gameData->passTicket <= 0 || !qb) return;
  if (qb->ticketPanel) qb->ticketPanel->Hide();
  gameData->passTicket -= 1;
  if (qb->questionData && qb->questionNumber >= 0 &&
      qb->questionNumber < static_cast<int>(qb->questionData->questions.size()))
    qb->questionData->questions[static_cast<size_t>(qb->questionNumber)].isQuestionAnswered = false;
  if (qb->questionButton) qb->questionButton->interactable = true;
  questionNumber = qb->questionNumber;
  for (engine::Button* button : optionButtons)
    if (button)
      if (auto* option = button->object().GetComponent<QuestionOptionButton>()) option->ResetClickedCheck();
}

void GameManager::EnterQuestionAfterPopUp() {
  engine::Object* category =
      categoryNumber >= 0 && categoryNumber < static_cast<int>(categoryMenus.size()) ? categoryMenus[categoryNumber]
                                                                                     : nullptr;
  const bool fromEntry = category && category->activeInHierarchy();
  if (!fromEntry && !(questionMenu && questionMenu->activeInHierarchy())) return;
  // The pop-ups that led here (the ticket offer, too few tickets and its advert, a result) are done with:
  // the dish is played under none of them, so its counter follows the taps and the back key leaves it.
  CloseAllPopUps();
  if (fromEntry) {
    // Reopening a finished question from its entry.
    SpendPassTicketForQuestion();
    category->Hide();
    if (questionMenu) questionMenu->Show();
    if (insufficientPassTicket) insufficientPassTicket->Hide();
    SetQuestion();
  } else {
    // A retry from a result pop-up (too few tickets for it shows its pop-up again).
    for (engine::Object* o : {noStars, oneStars, twoStars, threeStars, insufficientPassTicket})
      if (o) o->Hide();
    TryAgainQuestion();
  }
}

void GameManager::SpendGoldKeyForCategory() {
  if (!gameData || gameData->goldKey <= 0 || !cb) return;
  if (cb->keyButton) cb->keyButton->Hide();
  gameData->goldKey -= 1;
  if (categoryData && cb->categoryIndex >= 0 && cb->categoryIndex < static_cast<int>(categoryData->categories.size()))
    categoryData->categories[static_cast<size_t>(cb->categoryIndex)].hasBought = true;
  if (cb->categoryButton) cb->categoryButton->interactable = true;
  if (links) links->UnlockCuisineAchievement(cb->categoryIndex);
}

}  // namespace quiz
