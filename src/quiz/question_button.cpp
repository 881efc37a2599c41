/*
 * Keeps a question's entry in step with its record and passes its taps on to the controller.
 * Refresh is called only from OnEnable and looks the records up again through
 * GameManager::Instance, so a record changed while the entry stays enabled doesn't redraw it. A
 * tap sets the controller's questionNumber before SetQuestion reads it. The ticket offer also
 * leaves this entry in qb, where SpendPassTicketForQuestion later finds the record and button to
 * reopen.
 */
#include "quiz/question_button.h"

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "presentation/rich_text_translator.h"
#include "quiz/game_manager.h"
#include "quiz/scene_calls.h"

namespace quiz {
void QuestionButton::OnEnable() { Refresh(); }

void QuestionButton::Refresh() {
  if (!object().activeInHierarchy()) return;
  GameManager* game = GameManager::Instance;
  if (!game) return;
  const int c = isBasic ? 0 : game->categoryNumber;
  questionData = c >= 0 && c < static_cast<int>(game->questionData.size()) ? game->questionData[c] : nullptr;
  questionSpriteData =
      c >= 0 && c < static_cast<int>(game->questionSpriteData.size()) ? game->questionSpriteData[c] : nullptr;
  questionButton = object().GetComponent<engine::Button>();
  // Without a record for this number the entry keeps the look it had.
  if (!questionData || questionNumber < 0 || questionNumber >= static_cast<int>(questionData->questions.size()))
    return;
  if (questionSpriteData && questionNumber < static_cast<int>(questionSpriteData->questionSprites.size()))
    if (auto* image = object().GetComponent<engine::Image>())
      image->SetSprite(questionSpriteData->questionSprites[static_cast<size_t>(questionNumber)].questionImage);

  const records::Question& q = questionData->questions[static_cast<size_t>(questionNumber)];
  if (q.isQuestionAnswered) {
    engine::Object* badges[] = {noStarsDegree, oneStarsDegree, twoStarsDegree};
    if (q.questionPoint >= 0 && q.questionPoint <= 2) {
      // The reset must come first: it hides every badge and makes the entry tappable, which the
      // lock after these branches undoes. A questionPoint of 2, for example, ends with
      // twoStarsDegree and the ticket offer shown and the button locked.
      ResetQuestionButton();
      ShowObject(badges[q.questionPoint]);
      ShowObject(ticketPanel);
    } else if (q.questionPoint == 3) {
      ResetQuestionButton();
      ShowObject(threeStarsDegree);
    }
    if (questionButton) questionButton->interactable = false;
  } else {
    HideObject(ticketPanel);
    if (questionButton) questionButton->interactable = true;
  }

  if (!questionInfo) return;
  // AnswerPassed raises this flag and AnswerFailed doesn't, so a dish that has only been failed
  // keeps its text hidden.
  if (q.isQuestionPlayedMoreThanOne) {
    questionInfo->object().Show();
    if (auto* translator = questionInfo->object().GetComponent<presentation::RichTextTranslator>())
      translator->key = q.questionInfo;
  } else {
    questionInfo->object().Hide();
  }
}

void QuestionButton::ResetQuestionButton() {
  for (engine::Object* o : {threeStarsDegree, twoStarsDegree, oneStarsDegree, noStarsDegree, ticketPanel})
    HideObject(o);
  if (questionButton) questionButton->interactable = true;
}

void QuestionButton::BringQuestion() {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  game->questionNumber = questionNumber;
  game->SetQuestion();
}

void QuestionButton::SpendPassTicketPopUp() {
  GameManager* game = GameManager::Instance;
  if (!game || !game->gameData) return;
  const int tickets = game->gameData->passTicket;
  // Set before either pop-up opens, because SpendPassTicketForQuestion does nothing while qb is
  // null.
  game->qb = this;
  game->questionNumber = questionNumber;
  if (tickets <= 0)
    game->InsufficientPassTicketPopUp();
  else
    game->SpendPassTicketPopUp();
}

}  // namespace quiz
