// Question play: laying a question out, moving on, passing, failing and
// retrying. A pass pays stars (3 minus the wrong taps) and silver keys on its
// first pass, and only the improvement after a retry; a retry costs a pass ticket.
#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "presentation/audio_manager.h"
#include "presentation/game_multi_lang.h"
#include "presentation/paid_row.h"
#include "presentation/rich_text_translator.h"
#include "presentation/timeline_manager.h"
#include "quiz/game_manager.h"
#include "quiz/scene_calls.h"
#include "presentation/spoken_name.h"
#include "quiz/linked_components.h"
#include "quiz/question_option_button.h"

namespace quiz {
namespace {

void SetKey(engine::Object* labelObject, const std::string& key) {
  if (!labelObject) return;
  if (auto* translator = labelObject->GetComponent<presentation::RichTextTranslator>()) translator->key = key;
}

void Hide(std::initializer_list<engine::Object*> objects) {
  for (engine::Object* o : objects)
    if (o) o->Hide();
}

QuestionOptionButton* OptionOf(engine::Button* button) {
  return button ? button->object().GetComponent<QuestionOptionButton>() : nullptr;
}

// Where the cook stands on the three-star pop-up: a little further right for
// the cuisines whose cook picture is wider.
float CookX(int categoryIndex) { return categoryIndex == 4 || categoryIndex == 6 || categoryIndex == 7 ? -271 : -316; }

}  // namespace

void GameManager::PlayNextQuestionAnim() {
  if (auto* timelines = object().GetComponent<presentation::TimelineManager>()) timelines->NextQuestionAnim();
}

// Shared by a fresh layout and a retry. It runs before SetOptionsFromRecord, which fills the two
// answer lists emptied here.
void GameManager::LayOutPictures(const records::Question& q) {
  // The key of the information panel, hidden until the information hint shows it.
  SetKey(questionInfo, q.questionInfo);
  if (questionInfo) questionInfo->Hide();
  // SetOptionsFromRecord only appends, so without this the previous question's buttons would stay
  // and a hint could pick one twice. It comes before the early return below, so a question without
  // pictures starts with empty lists too.
  correctAnswers.clear();
  falseAnswers.clear();
  const records::QuestionSprites* pictures = CurrentSprites();
  if (!pictures) return;
  if (questionImage) questionImage->SetSprite(pictures->questionImage);
  SetKey(questionName, pictures->questionName);
  engine().announcements().Say(
      presentation::SpokenText("SPOKEN_QUESTION", {presentation::GameMultiLang::GetTraduction(pictures->questionName)}));
  for (size_t k = 0; k < optionButtons.size() && k < pictures->questionOptions.size(); ++k) {
    if (!optionButtons[k]) continue;
    if (auto* image = optionButtons[k]->object().GetComponent<engine::Image>())
      image->SetSprite(pictures->questionOptions[k]);
    // Read by its ingredient: "Sprites/Ingredients/bell_pepper.webp" is "Ingredient_bell_pepper".
    if (auto* spoken = optionButtons[k]->object().GetComponent<presentation::SpokenName>()) {
      const std::string& path = pictures->questionOptions[k];
      const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
      const size_t from = slash == std::string::npos ? 0 : slash + 1;
      // Without a slash the name starts at 0. A dot before the name's start belongs to a folder,
      // so the rest is taken whole: "a.b/egg" has its dot at 1 and its name at 4, which gives
      // "Ingredient_egg".
      spoken->key = "Ingredient_" + path.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
    }
  }
}

// Option k is matched with correctAnswerID[k]: a nonzero entry makes it right, and a zero or a
// position past the end of the record makes it wrong. With restoreTaps the remembered taps are
// counted again, otherwise they are forgotten.
void GameManager::SetOptionsFromRecord(const records::Question& q, bool restoreTaps) {
  for (size_t k = 0; k < optionButtons.size(); ++k) {
    QuestionOptionButton* option = OptionOf(optionButtons[k]);
    if (!option) continue;
    option->ResetQuestionButton();
    if (k < q.correctAnswerID.size() && q.correctAnswerID[k] != 0) {
      option->correct = true;
      correctAnswers.push_back(optionButtons[k]);
    } else {
      falseAnswers.push_back(optionButtons[k]);
    }
    // This has to follow the push above: CheckIfClicked takes a remembered option off the list it
    // was just put on, so hints draw only from untouched options.
    if (restoreTaps)
      option->CheckIfClicked();
    else
      option->ResetClickedCheck();
  }
}

// A finished question is passed over through NextQuestion, which calls back here. The two end
// because questionNumber rises on each round until an unfinished question is laid out or the last
// one leads back to the cuisine's screen.
void GameManager::SetQuestion() {
  records::Question* q = CurrentQuestion();
  if (!q) return;
  if (q->isQuestionAnswered) {
    NextQuestion();
    return;
  }
  // Zeroed before the options are set, because CheckIfClicked adds each remembered tap on top: one
  // right and one wrong tap from an earlier visit bring the counters back to 1 and 1.
  truePoint = 0;
  wrongPoint = 0;
  q->infoHintHasUsed = false;
  LayOutPictures(*q);
  SetOptionsFromRecord(*q, true);
}

void GameManager::NextQuestion() {
  const int count = categoryNumber >= 0 && categoryNumber < static_cast<int>(questionData.size()) &&
                            questionData[categoryNumber]
                        ? static_cast<int>(questionData[categoryNumber]->questions.size())
                        : 0;
  // With no record for the category count is 0, so the test is against -1 and the code goes
  // straight on to the cuisine's screen.
  if (questionNumber < count - 1) {
    ++questionNumber;
    PlayNextQuestionAnim();
    SetQuestion();
    return;
  }
  // The last question: back to the cuisine's screen.
  if (questionMenu) questionMenu->Hide();
  if (categoryNumber >= 0 && categoryNumber < static_cast<int>(categoryMenus.size()) && categoryMenus[categoryNumber])
    categoryMenus[categoryNumber]->Show();
  Hide({noStars, oneStars, twoStars, threeStars});
}

void GameManager::ShowResultInfo(engine::Object* popUp, const char* childName, const records::Question& q) {
  if (!popUp) return;
  popUp->Show();
  if (engine::Object* inner = popUp->Find(childName)) SetKey(inner->Find("Text_QuestionInfo"), q.questionInfo);
}

// Expects the counters of a decided attempt: three right answers with 0, 1 or 2 mistakes make s 3,
// 2 or 1, which selects the pop-up and the pay. The counters are cleared only after both have used
// them.
void GameManager::AnswerPassed() {
  records::Question* q = CurrentQuestion();
  if (!q || !gameData) return;
  const int s = truePoint - wrongPoint;
  // The first pass pays in full; a pass after a retry pays only what it improves.
  const int gain = s - q->questionPoint;
  // A first pass with one mistake has s = 2 and pays 2 stars and 1 key. A retry without mistakes
  // then gains 3 - 2 = 1 and pays 1 star and 1 key, which adds up to the 3 stars and 2 keys of a
  // flawless first pass. A worse retry has a negative gain, clamped to 0, so nothing is taken
  // away.
  const int paidStars = !q->isQuestionPlayedMoreThanOne ? s : std::clamp(gain, 0, 3);
  const int paidKeys = !q->isQuestionPlayedMoreThanOne ? s - 1 : std::clamp(gain, 0, 2);
  gameData->currentStars += paidStars;
  gameData->currentSilverKey += paidKeys;
  if (s == 3) {
    ShowResultInfo(threeStars, "PopUp_3Stars", *q);
    if (engine::Object* inner = threeStars ? threeStars->Find("PopUp_3Stars") : nullptr)
      if (engine::Object* cook = inner->Find("Image_Cook")) {
        if (auto* image = cook->GetComponent<engine::Image>();
            image && categoryNumber >= 0 && categoryNumber < static_cast<int>(cookSprite.size()))
          image->SetSprite(cookSprite[categoryNumber]);
        cook->rect.anchoredPosition = {CookX(categoryNumber), 255};
      }
  } else if (s == 2) {
    ShowResultInfo(twoStars, "PopUp_2Stars", *q);
  } else if (s == 1) {
    ShowResultInfo(oneStars, "PopUp_1Stars", *q);
  }
  // The pop-up says what the dish paid.
  if (engine::Object* shown = s == 3 ? threeStars : s == 2 ? twoStars : s == 1 ? oneStars : nullptr)
    if (engine::Object* row = shown->FindDescendant("Paid"))
      if (auto* paid = row->GetComponent<presentation::PaidRow>()) paid->Show(paidStars, paidKeys);
  q->questionPoint = s;
  q->isQuestionAnswered = true;
  q->isQuestionPlayedMoreThanOne = true;
  // Back to zero so that the controller's check for three answers, made every frame, doesn't find
  // this attempt decided again and pay it twice.
  truePoint = 0;
  wrongPoint = 0;
  PlaySound("AnswerPassed");
  // A draw from 0 to 5 has to give 0, so a loaded advert shows about once in six passes; after a
  // failure the chance is one in four.
  if (!gameData->adsRemoved && links) links->ShowInterstitialAd(6);
}

void GameManager::AnswerFailed() {
  records::Question* q = CurrentQuestion();
  if (!q || !gameData) return;
  ShowResultInfo(noStars, "PopUp_NoStars", *q);
  // What the right answers were: they light up under the result, which opens a moment later.
  for (engine::Button* button : optionButtons)
    if (QuestionOptionButton* option = OptionOf(button)) option->ShowRightAnswer();
  // Only isQuestionAnswered is set: isQuestionPlayedMoreThanOne and questionPoint stay as they
  // were, so a question lost at first and then passed on a retry is still paid as a first pass.
  q->isQuestionAnswered = true;
  truePoint = 0;
  wrongPoint = 0;
  PlaySound("AnswerFailed");
  if (!gameData->adsRemoved && links) links->ShowInterstitialAd(4);
}

void GameManager::TryAgainQuestion() {
  if (!gameData) return;
  if (gameData->passTicket <= 0) {
    InsufficientPassTicketPopUp();
    return;
  }
  // Looked up before the ticket is taken, so a question the records don't hold costs nothing.
  records::Question* q = CurrentQuestion();
  if (!q) return;
  PlayNextQuestionAnim();
  gameData->passTicket -= 1;
  q->isQuestionAnswered = false;
  q->infoHintHasUsed = false;
  LayOutPictures(*q);
  // The remembered taps are forgotten, so all options start untouched. The counters are not reset
  // here: the retry relies on AnswerPassed or AnswerFailed having left them at zero.
  SetOptionsFromRecord(*q, false);
  Hide({noStars, oneStars, twoStars});
}

}  // namespace quiz
