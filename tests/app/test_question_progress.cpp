// The question screen as the player follows a question: the found counter and
// the mistake marks fill as taps and hints are judged and stay as they were
// under the result pop-up, and a right pick keeps its colours where a wrong
// one is greyed out; the result pop-up says what the dish paid and sends the
// silver keys flying into the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "quiz/game_manager.h"
#include "quiz/question_option_button.h"
#include "quiz/question_progress.h"
#include "support/flights.h"
#include "support/game_scene_test.h"

namespace {

class QuestionProgressOnScreen : public cqtest::GameSceneTest {
 protected:
  void SetUp() override {
    StartGame();
    Open(game().questionMenu);
    Restart();
  }
  // Question 0 of the first cuisine from its start, as on a first visit.
  void Restart() {
    game().CloseAllPopUps();
    records::Question& q = context.gameRecords.questionData[0].questions[0];
    q.isQuestionAnswered = false;
    q.clickedButtons.fill(false);
    context.gameRecords.gameData.hintCorrect = 3;
    context.gameRecords.gameData.hintFalse = 3;
    game().categoryNumber = 0;
    game().questionNumber = 0;
    game().SetQuestion();
    Frames(1);
  }
  quiz::GameManager& game() { return *quiz::GameManager::Instance; }
  const std::array<int, 6>& ids() const { return context.gameRecords.questionData[0].questions[0].correctAnswerID; }
  // Taps the first right (or wrong) option still to be tapped; its position.
  int Tap(bool right) {
    for (int k = 0; k < 6; ++k) {
      engine::Button& b = *game().optionButtons[static_cast<size_t>(k)];
      if ((ids()[static_cast<size_t>(k)] != 0) == right && b.interactable) {
        EXPECT_TRUE(b.Press());
        return k;
      }
    }
    ADD_FAILURE() << "no option left to tap";
    return -1;
  }
  engine::Object& progressRow() { return *game().questionMenu->Find("Progress"); }
  std::string FoundText() {
    return progressRow().Find("Text_Found")->GetComponent<engine::RichTextLabel>()->text();
  }
  int FilledMarks() {
    int filled = 0;
    for (int k = 0; k < 3; ++k)
      if (progressRow().Find("Mistake" + std::to_string(k))->GetComponent<engine::Image>()->color.a > 0.9f) ++filled;
    return filled;
  }
  // The colour an option's picture is drawn in: its own, times its button's tint once it can no longer be tapped.
  static engine::Color Drawn(const engine::Button& b) {
    const engine::Color c = b.object().GetComponent<engine::Image>()->color;
    if (b.interactable) return c;
    return {c.r * b.disabledTint.r, c.g * b.disabledTint.g, c.b * b.disabledTint.b, c.a * b.disabledTint.a};
  }
};

// A step of a question: a right or a wrong tap, or a hint.
enum class Step { Right, Wrong, HintRight, HintWrong };

struct ProgressCase {
  const char* name;
  std::vector<Step> steps;
  const char* found;
  int mistakes;
};

TEST_F(QuestionProgressOnScreen, CountersFillAsTapsAndHintsAreJudged) {
  const ProgressCase cases[] = {
      {"nothing yet", {}, "0/3", 0},
      {"one right", {Step::Right}, "1/3", 0},
      {"one wrong", {Step::Wrong}, "0/3", 1},
      {"two of each", {Step::Wrong, Step::Right, Step::Wrong, Step::Right}, "2/3", 2},
      {"a right hint counts as found", {Step::HintRight, Step::Right}, "2/3", 0},
      {"a wrong hint is no mistake", {Step::HintWrong, Step::Wrong}, "0/3", 1},
      // The result pop-up keeps the final count behind it.
      {"passed", {Step::Wrong, Step::Right, Step::Right, Step::Right}, "3/3", 1},
      {"failed", {Step::Right, Step::Wrong, Step::Wrong, Step::Wrong}, "1/3", 3},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    for (Step s : c.steps) {
      if (s == Step::Right) Tap(true);
      if (s == Step::Wrong) Tap(false);
      if (s == Step::HintRight) game().ShowOneCorrectAnswer();
      if (s == Step::HintWrong) game().ShowOneFalseAnswer();
      Frames(1);
    }
    Frames(2);
    EXPECT_EQ(FoundText(), c.found);
    EXPECT_EQ(FilledMarks(), c.mistakes);
  }
}

// How an option was judged, and how it looks for it: a hint's answer looks like no play.
enum class Judged { Open, RightTap, WrongTap, Bulb, Magnifier };

TEST_F(QuestionProgressOnScreen, PlaysAndHintsEachHaveTheirOwnLook) {
  std::array<Judged, 6> how{};
  const int right = Tap(true), wrong = Tap(false);
  how[static_cast<size_t>(right)] = Judged::RightTap;
  how[static_cast<size_t>(wrong)] = Judged::WrongTap;
  const auto revealedBy = [&](Judged hint) {
    for (int k = 0; k < 6; ++k)
      if (how[static_cast<size_t>(k)] == Judged::Open && !game().optionButtons[static_cast<size_t>(k)]->interactable)
        how[static_cast<size_t>(k)] = hint;
  };
  game().ShowOneCorrectAnswer();
  revealedBy(Judged::Bulb);
  game().ShowOneFalseAnswer();
  revealedBy(Judged::Magnifier);
  Frames(30);  // the removed option has faded
  ASSERT_EQ(std::count(how.begin(), how.end(), Judged::Open), 2);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("option " + std::to_string(k) + " judged " + std::to_string(static_cast<int>(how[static_cast<size_t>(k)])));
    const engine::Button& b = *game().optionButtons[static_cast<size_t>(k)];
    const engine::Color drawn = Drawn(b);
    const engine::Color frame =
        game().questionMenu->FindDescendant("Slot" + std::to_string(k))->GetComponent<engine::Image>()->color;
    const auto shown = [&](const char* mark) {
      const engine::Object* o = b.object().Find(mark);
      return o && o->activeSelf();
    };
    const Judged j = how[static_cast<size_t>(k)];
    EXPECT_EQ(shown("Mark_Correct"), j == Judged::RightTap);
    EXPECT_EQ(shown("Mark_False"), j == Judged::WrongTap) << "only a mistake carries the cross";
    EXPECT_EQ(shown("Mark_Hint"), j == Judged::Bulb);
    EXPECT_EQ(b.interactable, j == Judged::Open);
    // The square behind a right pick turns green, behind the bulb's answer yellow; every other one keeps the
    // panel's colour.
    EXPECT_EQ(frame.g > frame.r + 0.05f, j == Judged::RightTap);
    EXPECT_EQ(frame.r > frame.b + 0.2f, j == Judged::Bulb);
    if (j == Judged::WrongTap) {
      EXPECT_LT(drawn.r, 0.7f);
      EXPECT_LT(drawn.a, 0.7f);
    } else if (j != Judged::Magnifier) {
      EXPECT_FLOAT_EQ(drawn.r, 1);
      EXPECT_FLOAT_EQ(drawn.a, 1);
    }
    // The removed option has faded out; the others stand in full view.
    if (j == Judged::Magnifier)
      EXPECT_LT(b.object().WorldAlpha(), 0.25f);
    else
      EXPECT_FLOAT_EQ(b.object().WorldAlpha(), 1);
  }
  // A retry of the question puts every option back as it was, greyed again once it is judged wrong.
  context.gameRecords.gameData.passTicket = 1;
  Tap(true);
  Frames(1);
  ASSERT_TRUE(game().twoStars->activeSelf());
  game().CloseAllPopUps();
  game().TryAgainQuestion();
  Frames(2);
  EXPECT_EQ(FoundText(), "0/3");
  EXPECT_EQ(FilledMarks(), 0);
  for (int k = 0; k < 6; ++k) {
    const engine::Button& b = *game().optionButtons[static_cast<size_t>(k)];
    EXPECT_TRUE(b.interactable);
    EXPECT_FLOAT_EQ(b.object().alpha, 1) << "a removed option comes back";
    EXPECT_FALSE(b.object().Find("Mark_Hint") && b.object().Find("Mark_Hint")->activeSelf());
    const auto& frame = *game().questionMenu->FindDescendant("Slot" + std::to_string(k))->GetComponent<engine::Image>();
    EXPECT_FALSE(frame.color.g > frame.color.r + 0.05f);
    EXPECT_LT(b.disabledTint.a, 0.7f) << "option " << k << " would not grey once judged wrong";
  }
}

// A lost dish shows what its right answers were: they light up, in colour on green, while its result waits
// a moment before it opens over them.
TEST_F(QuestionProgressOnScreen, ALostDishLightsUpItsRightAnswersBeforeItsResult) {
  Tap(true);  // one found, two missed
  for (int w = 0; w < 3; ++w) Tap(false);
  Frames(1);
  ASSERT_TRUE(game().noStars->activeSelf());
  Frames(20);
  EXPECT_LT(game().noStars->WorldAlpha(), 0.05f) << "the result hides the answers";
  float grown = 0;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const engine::Button& b = *game().optionButtons[static_cast<size_t>(k)];
    const engine::Color frame =
        game().questionMenu->FindDescendant("Slot" + std::to_string(k))->GetComponent<engine::Image>()->color;
    const bool right = ids()[static_cast<size_t>(k)] != 0;
    EXPECT_EQ(frame.g > frame.r + 0.05f, right);
    EXPECT_EQ(Drawn(b).a > 0.99f, right) << "right answers in full colour, the mistakes greyed";
    if (right) grown = std::max(grown, b.object().localScale.x);
  }
  EXPECT_GT(grown, 1.05f) << "the right answers pulse";
  Frames(60);
  EXPECT_FLOAT_EQ(game().noStars->WorldAlpha(), 1) << "then the result opens";
}

// What a perfect dish paid flies from its result into the bar: each star into the stars' counter and each
// silver key into the silver keys' counter, which pulse as they land.
TEST_F(QuestionProgressOnScreen, EveryRewardFliesIntoItsCounterWhichPulsesAsItLands) {
  for (int r = 0; r < 3; ++r) Tap(true);
  const auto landed = cqtest::FollowFlights(engine->scene(), [this] { Frames(1); }, 150);
  int stars = 0, keys = 0;
  for (const cqtest::Landing& l : landed) {
    SCOPED_TRACE(l.name);
    if (l.name == "StarFlight(Clone)") {
      ++stars;
      EXPECT_EQ(l.target, game().starsPanel);
    } else if (l.name == "KeyFlight(Clone)") {
      ++keys;
      EXPECT_EQ(l.target, game().silverKeyPanel);
    }
    EXPECT_LT(l.last, l.start * 0.15f) << "it ends on the counter, not short of it";
    EXPECT_TRUE(l.pulsed) << "the counter pulses as it lands";
  }
  EXPECT_EQ(stars, 3);
  EXPECT_EQ(keys, 2);
  EXPECT_FLOAT_EQ(game().starsPanel->localScale.x, 1) << "and settles";
}

struct PaidCase {
  const char* name;
  int firstWrong;  // wrong taps of the first pass (3: a fail)
  int retryWrong;  // -1: no retry
  const char* popUp;
  const char* stars;
  const char* keys;
};

TEST_F(QuestionProgressOnScreen, TheResultSaysWhatTheDishPaidAndTheKeysFlyIntoTheBar) {
  const PaidCase cases[] = {
      {"three stars", 0, -1, "ThreeStars", "+3", "+2"},
      {"two stars", 1, -1, "TwoStars", "+2", "+1"},
      {"one star pays no key", 2, -1, "OneStars", "+1", "+0"},
      {"a retry pays what it improves", 2, 0, "ThreeStars", "+2", "+2"},
      {"a retry after a fail pays in full", 3, 1, "TwoStars", "+2", "+1"},
      {"a retry no better pays nothing", 1, 2, "OneStars", "+0", "+0"},
  };
  auto& device = dynamic_cast<engine::NullAudioDevice&>(engine->audio());
  for (const PaidCase& c : cases) {
    SCOPED_TRACE(c.name);
    records::Question& q = context.gameRecords.questionData[0].questions[0];
    q.questionPoint = 0;
    q.isQuestionPlayedMoreThanOne = false;
    context.gameRecords.gameData.passTicket = 5;
    Restart();
    const auto play = [&](int wrong) {
      for (int w = 0; w < wrong; ++w) Tap(false);
      for (int r = 0; wrong < 3 && r < 3; ++r) Tap(true);
      Frames(1);
    };
    play(c.firstWrong);
    if (c.retryWrong >= 0) {
      Frames(120);  // the first pass's keys land
      game().CloseAllPopUps();
      game().TryAgainQuestion();
      Frames(1);
      play(c.retryWrong);
    }
    engine::Object* shown = game().questionMenu->parent()->Find(c.popUp);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->activeSelf());
    engine::Object& row = *shown->FindDescendant("Paid");
    EXPECT_EQ(row.Find("Text_Stars")->GetComponent<engine::RichTextLabel>()->text(), c.stars);
    EXPECT_EQ(row.Find("Text_Keys")->GetComponent<engine::RichTextLabel>()->text(), c.keys);
    // One key flies for each key paid; the last one lands with its sound.
    const int keys = c.keys[1] - '0';
    int flying = 0;
    for (const auto& root : engine->scene().roots()) flying += root->name() == "KeyFlight(Clone)";
    EXPECT_EQ(flying, keys);
    const size_t soundsBefore = device.played.size();
    Frames(120);
    int landed = 0;
    for (size_t i = soundsBefore; i < device.played.size(); ++i) landed += device.played[i].clip == "Sounds/keysfly.ogg";
    EXPECT_EQ(landed, keys > 0 ? 1 : 0);
    flying = 0;
    for (const auto& root : engine->scene().roots()) flying += root->name() == "KeyFlight(Clone)";
    EXPECT_EQ(flying, 0) << "a key still flying after two seconds";
  }
}

}  // namespace
