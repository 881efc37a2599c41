// Question play: what a pass pays, first and after retries; fails; moving on
// past finished questions; a half-played question coming back with its taps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/timeline.h"
#include "engine/widgets/image.h"
#include "presentation/rich_text_translator.h"
#include "records/game_records.h"
#include "records/record_json.h"
#include "records/string_stream.h"
#include "quiz/quiz_fixture.h"

namespace {

using cqtest::QuizTest;

class QuestionPlay : public QuizTest {
 protected:
  // Plays the current attempt of BASIC question 0 (correct options 0, 2, 4)
  // with the given number of wrong taps first, then the three correct ones.
  void Pass(int wrongTaps) {
    const int wrong[] = {1, 3, 5};
    for (int i = 0; i < wrongTaps; ++i) Tap(wrong[i]);
    for (int k : {0, 2, 4}) Tap(k);
    Frames(1);
  }
  void Fail() {
    for (int k : {1, 3, 5}) Tap(k);
    Frames(1);
  }
};

TEST_F(QuestionPlay, PassesPayFullStarsFirstThenOnlyTheImprovement) {
  Start();
  Enter(0, 0);
  struct Attempt {
    int wrongTaps;
    int stars, silverKeys, questionPoint;
    engine::Object* quiz::GameManager::*popUp;
  };
  const Attempt attempts[] = {
      {1, 2, 1, 2, &quiz::GameManager::twoStars},    // first pass
      {0, 1, 1, 3, &quiz::GameManager::threeStars},  // after a retry: 3 - 2
      {2, 0, 0, 1, &quiz::GameManager::oneStars},    // lower than before: nothing, but the point drops
      {0, 2, 2, 3, &quiz::GameManager::threeStars},  // 3 - 1
  };
  for (size_t i = 0; i < std::size(attempts); ++i) {
    SCOPED_TRACE("attempt " + std::to_string(i));
    const Attempt& a = attempts[i];
    if (i > 0) game().TryAgainQuestion();
    const int stars = player().currentStars, silver = player().currentSilverKey, tickets = player().passTicket;
    game().threeStars->Hide();
    Pass(a.wrongTaps);
    EXPECT_EQ(player().currentStars - stars, a.stars);
    EXPECT_EQ(player().currentSilverKey - silver, a.silverKeys);
    EXPECT_EQ(question(0, 0).questionPoint, a.questionPoint);
    EXPECT_TRUE(question(0, 0).isQuestionAnswered);
    EXPECT_TRUE(question(0, 0).isQuestionPlayedMoreThanOne);
    EXPECT_TRUE((game().*a.popUp)->activeSelf());
    EXPECT_EQ(game().truePoint, 0);
    EXPECT_EQ(game().wrongPoint, 0);
    EXPECT_EQ(player().passTicket, tickets);
    const auto sounds = TakeSounds();
    EXPECT_EQ(sounds.back(), "AnswerPassed");
    if (i + 1 < std::size(attempts)) player().passTicket += 1;  // one ticket for each retry
  }
}

TEST_F(QuestionPlay, AFailBeforeTheFirstPassLeavesFullStarsForTheRetry) {
  Start();
  Enter(0, 0);
  Fail();
  EXPECT_TRUE(game().noStars->activeSelf());
  EXPECT_TRUE(question(0, 0).isQuestionAnswered);
  EXPECT_EQ(question(0, 0).questionPoint, 0);
  EXPECT_FALSE(question(0, 0).isQuestionPlayedMoreThanOne);
  EXPECT_EQ(player().currentStars, 0);
  EXPECT_EQ(TakeSounds().back(), "AnswerFailed");
  auto* info = game().noStars->Find("PopUp_NoStars/Text_QuestionInfo")->GetComponent<presentation::RichTextTranslator>();
  EXPECT_EQ(info->key, "Info_basic0");

  game().TryAgainQuestion();
  EXPECT_EQ(player().passTicket, 1);
  EXPECT_FALSE(game().noStars->activeSelf());
  EXPECT_FALSE(question(0, 0).isQuestionAnswered);
  for (int k = 0; k < 6; ++k) {
    EXPECT_FALSE(question(0, 0).clickedButtons[static_cast<size_t>(k)]) << k;
    EXPECT_TRUE(game().optionButtons[static_cast<size_t>(k)]->interactable) << k;
    EXPECT_FALSE(option(k).falseImage->activeSelf()) << k;
  }
  Pass(0);
  EXPECT_EQ(player().currentStars, 3);
  EXPECT_EQ(player().currentSilverKey, 2);
}

TEST_F(QuestionPlay, ARetryWithoutPassTicketsOnlyShowsTheInsufficientPopUp) {
  Start();
  Enter(0, 0);
  Fail();
  player().passTicket = 0;
  game().TryAgainQuestion();
  EXPECT_TRUE(game().insufficientPassTicket->activeSelf());
  EXPECT_TRUE(game().noStars->activeSelf());
  EXPECT_TRUE(question(0, 0).isQuestionAnswered);
  EXPECT_FALSE(game().optionButtons[1]->interactable);
}

// A finished dish stays finished: the back key on its result (or on the "no pass tickets" pop-up over it)
// leaves for the cuisine's screen as the result's close button does, and no answer or hint is taken by the
// dish until it is laid out or retried again; nothing is paid, spent or shown.
TEST_F(QuestionPlay, AFinishedDishTakesNoTapAndTheBackKeyLeavesIt) {
  struct Ending {
    const char* name;
    int wrongTaps;  // then the three correct ones; 3: the three wrong ones only
    bool noTicketsPopUp;
    engine::Object* quiz::GameManager::*popUp;
  };
  const Ending endings[] = {
      {"three stars", 0, false, &quiz::GameManager::threeStars},
      {"two stars", 1, false, &quiz::GameManager::twoStars},
      {"failed", 3, false, &quiz::GameManager::noStars},
      {"failed, retry without tickets", 3, true, &quiz::GameManager::noStars},
  };
  const std::pair<const char*, std::function<void()>> taps[] = {
      {"every option", [this] { for (int k = 0; k < 6; ++k) option(k).OnClick(); }},
      {"the correct-answer hint", [this] { game().ShowOneCorrectAnswer(); }},
      {"the wrong-answer hint", [this] { game().ShowOneFalseAnswer(); }},
      {"the information hint", [this] { game().ShowQuestionInfo(); }},
  };
  Start();
  for (const Ending& ending : endings)
    for (const auto& [tapName, tap] : taps) {
      SCOPED_TRACE(std::string(ending.name) + ", then " + tapName);
      question(0, 0).isQuestionAnswered = question(0, 0).isQuestionPlayedMoreThanOne = false;
      question(0, 0).questionPoint = 0;
      question(0, 0).clickedButtons = {};
      Enter(0, 0);
      if (ending.wrongTaps == 3)
        Fail();
      else
        Pass(ending.wrongTaps);
      ASSERT_TRUE((game().*ending.popUp)->activeSelf());
      if (ending.noTicketsPopUp) {
        player().passTicket = 0;
        game().TryAgainQuestion();
        ASSERT_TRUE(game().insufficientPassTicket->activeSelf());
      }
      // Under the pop-up the dish takes nothing, even through its operations.
      const auto before = records::DumpLines(records);
      TakeSounds();
      tap();
      Frames(1);
      EXPECT_EQ(records::DumpLines(records), before);
      EXPECT_FALSE(game().questionInfo->activeSelf());
      EXPECT_EQ(TakeSounds(), std::vector<std::string>{});

      engine->input().PressKey(engine::Key::Escape);
      Frames(1);
      EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click2"});
      EXPECT_FALSE(game().questionMenu->activeSelf()) << "the dish is left";
      EXPECT_TRUE(game().categoryMenus[0]->activeSelf());
      EXPECT_FALSE((game().*ending.popUp)->activeSelf());
      EXPECT_FALSE(game().insufficientPassTicket->activeSelf());
      // The player's taps on the options and hints now land nowhere; the operations still take nothing.
      for (engine::Button* b : game().optionButtons) b->Press();
      for (engine::Button* b : game().hintButtons) b->Press();
      tap();
      Frames(1);
      EXPECT_EQ(records::DumpLines(records), before);
      EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
      player().passTicket = 2;
      game().categoryMenus[0]->Hide();
    }
}

// Once three answers of a kind are in, the attempt is decided: a tap in the same frame changes nothing.
TEST_F(QuestionPlay, ATapAfterTheThirdCorrectAnswerInTheSameFrameCostsNoStar) {
  Start();
  Enter(0, 0);
  for (int k : {0, 2, 4}) Tap(k);
  Tap(1);
  EXPECT_EQ(game().wrongPoint, 0);
  EXPECT_FALSE(question(0, 0).clickedButtons[1]);
  Frames(1);
  EXPECT_EQ(player().currentStars, 3);
  EXPECT_TRUE(game().threeStars->activeSelf());
}

TEST_F(QuestionPlay, FinishedQuestionsAreSkippedWithOneAnimationEachAndTheLastLeadsBack) {
  Start();
  question(0, 1).isQuestionAnswered = true;
  auto* picture = game().questionImage->object().GetComponent<engine::TimelinePlayer>();
  picture->timeline.duration = 10;
  int plays = 0;
  picture->timeline.calls.push_back({0, [&] { ++plays; }});

  Enter(0, 0);
  Pass(0);
  game().NextQuestion();  // question 1 is finished: on to 2
  EXPECT_EQ(game().questionNumber, 2);
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(game().questionImage->sprite(), "basic/dish2.png");
  EXPECT_TRUE(game().questionMenu->activeSelf());

  question(0, 2).isQuestionAnswered = true;
  game().threeStars->Show();
  game().NextQuestion();  // nothing after the last: the cuisine's screen comes back
  EXPECT_EQ(plays, 2);
  EXPECT_FALSE(game().questionMenu->activeSelf());
  EXPECT_TRUE(game().categoryMenus[0]->activeSelf());
  EXPECT_FALSE(game().threeStars->activeSelf());

  // Laying out a finished question when every later one is finished too goes straight back.
  game().categoryMenus[0]->Hide();
  game().questionMenu->Show();
  game().questionNumber = 1;
  game().SetQuestion();
  EXPECT_EQ(plays, 3);
  EXPECT_TRUE(game().categoryMenus[0]->activeSelf());
}

TEST_F(QuestionPlay, AHalfPlayedQuestionComesBackWithItsTaps) {
  Start();
  Enter(0, 0);
  Tap(0);
  Tap(2);
  Tap(1);
  Frames(1);
  game().QuestionMenuBack();
  Enter(0, 1);  // another question in between
  EXPECT_EQ(game().truePoint, 0);
  game().QuestionMenuBack();
  Enter(0, 0);
  EXPECT_EQ(game().truePoint, 2);
  EXPECT_EQ(game().wrongPoint, 1);
  for (int k : {0, 2}) {
    EXPECT_TRUE(option(k).correctImage->activeSelf()) << k;
    EXPECT_FALSE(game().optionButtons[static_cast<size_t>(k)]->interactable) << k;
  }
  EXPECT_TRUE(option(1).falseImage->activeSelf());
  // Only what is left can be revealed: the third correct option, the two other wrong ones.
  ASSERT_EQ(game().correctAnswers.size(), 1u);
  EXPECT_EQ(game().correctAnswers[0], game().optionButtons[4]);
  EXPECT_EQ(game().falseAnswers.size(), 2u);
  EXPECT_TRUE(TakeSounds().size() == 3) << "restoring taps is silent";
  game().ShowOneCorrectAnswer();
  Frames(1);
  EXPECT_EQ(question(0, 0).questionPoint, 2) << "the hint passes it with the wrong tap counted";
}

TEST_F(QuestionPlay, APassShowsTheDishInformationAndTheCuisinesCook) {
  struct Case {
    int category;
    float cookX;
  };
  // Cuisines 4, 6 and 7 stand the cook at -271; the rest at -316. This scene has BASIC and TURKISH.
  for (const Case& c : {Case{0, -316}, Case{1, -316}}) {
    SCOPED_TRACE(c.category);
    if (c.category == 0) Start();
    records.categoryData.categories[1].hasBought = true;
    Enter(c.category, 0);
    Pass(0);
    engine::Object* cook = game().threeStars->Find("PopUp_3Stars/Image_Cook");
    EXPECT_EQ(cook->rect.anchoredPosition, (engine::Vec2{c.cookX, 255}));
    EXPECT_EQ(cook->GetComponent<engine::Image>()->sprite(), game().cookSprite[static_cast<size_t>(c.category)]);
    auto* info = game().threeStars->Find("PopUp_3Stars/Text_QuestionInfo")->GetComponent<presentation::RichTextTranslator>();
    EXPECT_EQ(info->key, c.category == 0 ? "Info_basic0" : "Info_turkish0");
    game().CloseAllPopUps();
  }
}

TEST_F(QuestionPlay, TheCookStandsFurtherRightForItalyIndiaAndChina) {
  // A scene with eleven cuisines' worth of cook pictures and question records.
  records.questionData.resize(11, records.questionData[0]);
  records.questionSpriteData.resize(11, records.questionSpriteData[0]);
  Start();
  game().questionData.clear();
  game().questionSpriteData.clear();
  for (auto& q : records.questionData) game().questionData.push_back(&q);
  for (auto& p : records.questionSpriteData) game().questionSpriteData.push_back(&p);
  game().cookSprite.resize(11, "cooks/any.png");
  game().questionMenu->Show();
  for (int c = 0; c < 11; ++c) {
    SCOPED_TRACE(c);
    game().categoryNumber = c;
    game().questionNumber = 0;
    game().SetQuestion();
    for (int k : {0, 2, 4}) Tap(k);
    Frames(1);
    const float x = game().threeStars->Find("PopUp_3Stars/Image_Cook")->rect.anchoredPosition.x;
    EXPECT_EQ(x, (c == 4 || c == 6 || c == 7) ? -271.0f : -316.0f);
    game().CloseAllPopUps();
  }
}

}  // namespace

namespace {

class PlayAndSave : public cqtest::QuizTest {};

TEST_F(PlayAndSave, ASaveAfterAPlayedQuestionHoldsExactlyWhatTheRecordsSay) {
  withSaveManager = true;
  Start();
  Enter(0, 1);  // correct: 1, 3, 5
  Tap(0);
  for (int k : {1, 3, 5}) Tap(k);
  Frames(1);
  Enter(0, 2);
  Tap(4);  // half played: one wrong tap remembered
  engine->Focus(false);

  auto stored = [&](const std::string& file) {
    const auto bytes = engine->files().ReadAll(dir.path() + "/game_data/game_saves/" + file);
    EXPECT_TRUE(bytes.has_value()) << file;
    return bytes ? records::DecodeStringStream(*bytes, nullptr).value_or("<damaged>") : "<missing>";
  };
  EXPECT_EQ(stored("gamedata.txt"), records::ToJson(records.gameData));
  EXPECT_EQ(stored("categorydata.txt"), records::ToJson(records.categoryData));
  EXPECT_EQ(stored("questiondata0.txt"), records::ToJson(records.questionData[0]));
  EXPECT_EQ(stored("questiondata1.txt"), records::ToJson(records.questionData[1]));
  EXPECT_EQ(records.gameData.currentStars, 2);
  EXPECT_EQ(records.gameData.currentSilverKey, 1);
  EXPECT_EQ(question(0, 1).questionPoint, 2);
  EXPECT_TRUE(question(0, 2).clickedButtons[4]);
  EXPECT_TRUE(records.gameData.savedReset) << "the first run wrote the reset copy of the controller's records";
  EXPECT_TRUE(engine->files().Exists(dir.path() + "/reset_data/game_saves/questiondata1.txt"));
}

}  // namespace
