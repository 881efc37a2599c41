// A cuisine's list of dishes, as a player meets it in both languages and in
// every window shape: a dish not passed yet is a compact card that asks for a
// tap, a passed one is as tall as its information text and no taller, no text
// leaves its card or sits on its bottom edge, and the list scrolls to its last card with the finger's taps
// landing on the card under it. A card grows once its dish is passed, pushing
// the cards below it down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/draw_list.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_rect.h"
#include "platform/platform.h"
#include "quiz/game_manager.h"
#include "support/every_shape.h"
#include "support/game_scene_test.h"

namespace {

// What the records say of a dish.
enum class Dish { Open, Failed, PassedOneStar, PassedThreeStars, PassedAndOpenAgain };

void Set(records::Question& q, Dish d) {
  q.isQuestionAnswered = d == Dish::Failed || d == Dish::PassedOneStar || d == Dish::PassedThreeStars;
  q.isQuestionPlayedMoreThanOne = d != Dish::Open && d != Dish::Failed;
  q.questionPoint = d == Dish::PassedOneStar ? 1 : d == Dish::Failed || d == Dish::Open ? 0 : 3;
}

// A screen rectangle in pixels (y up).
engine::Rect OnScreen(const engine::Object& o) {
  const engine::Rect r = o.LocalRect();
  const engine::Affine2D m = o.LocalToWorld();
  const engine::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
float Top(const engine::Rect& r) { return r.y + r.h; }
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kSlack = 0.5f;  // pixels: rounding
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         Top(inner) <= Top(outer) + kSlack;
}

class QuestionRows : public cqtest::GameSceneTest,
                     public ::testing::WithParamInterface<cqtest::LanguageAndShape> {
 protected:
  void SetUp() override {
    cqtest::ShapeSize(std::get<1>(GetParam()), width_, height_);
    MakeEngine(en() ? "English" : "Turkish");
    headless_ = cqtest::HeadlessScreen(width_, height_, log_);
    ASSERT_TRUE(headless_);
    engine->SetGraphics(&headless_->graphics());  // the game's own fonts
    scene().screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    engine->SetGraphics(nullptr);
  }

  bool en() const { return std::string(std::get<0>(GetParam())) == "en"; }
  bool landscape() const { return width_ > height_; }
  quiz::GameManager& game() { return *quiz::GameManager::Instance; }

  // Starts on World Classics' list, its dishes in these states (the rest open).
  void OpenWorldClassics(const std::map<int, Dish>& dishes) {
    StartGame([&](records::GameRecords& r) {
      for (const auto& [n, d] : dishes) Set(r.questionData[0].questions[static_cast<size_t>(n)], d);
    });
    game().categoryNumber = 0;
    Open(game().categoryMenus[0]);
  }
  engine::Object& Card(int n) { return *game().categoryMenus[0]->FindDescendant("Row_" + std::to_string(n)); }
  engine::Object& Part(int n, const char* name) { return *Card(n).FindDescendant(name); }
  int CardCount() { return static_cast<int>(game().questionData[0]->questions.size()); }
  engine::Object& View() { return *game().categoryMenus[0]->Find("Questions"); }
  engine::ScrollRect& Scroll() { return *View().GetComponent<engine::ScrollRect>(); }

  // Lays every text out as the next frame draws it.
  void LayOut() {
    engine::DrawList list;
    scene().Draw(list);
  }

  // Every text shown on the card lies inside the card, and a wrapped text fits its own rectangle.
  void ExpectTextsInside(engine::Object& card) {
    LayOut();
    const engine::Rect outer = OnScreen(card);
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
      if (!o.activeInHierarchy()) return;
      const auto* rich = o.GetComponent<engine::RichTextLabel>();
      const auto* plain = o.GetComponent<engine::Label>();
      if ((rich && !rich->text().empty()) || (plain && !plain->text().empty())) {
        EXPECT_TRUE(Inside(OnScreen(o), outer)) << o.Path() << " leaves its card";
        if (rich) {
          float lines = 0;
          for (const engine::LineInfo& line : rich->textInfo().lineInfo) lines += line.lineHeight;
          EXPECT_LE(lines, o.LocalRect().h + 0.5f) << o.Path() << ": " << rich->textInfo().lineCount()
                                                   << " lines do not fit its " << o.LocalRect().h << " units";
        }
      }
      for (const auto& child : o.children()) walk(*child);
    };
    walk(card);
  }

  // The lowest point of any letter shown on the card (pixels, y up), as laid out for the next frame.
  float LowestLetter(engine::Object& card) {
    LayOut();
    float lowest = 1e9f;
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
      if (!o.activeInHierarchy()) return;
      const engine::TextInfo* info = nullptr;
      if (const auto* rich = o.GetComponent<engine::RichTextLabel>()) info = &rich->textInfo();
      if (const auto* plain = o.GetComponent<engine::Label>()) info = &plain->textInfo();
      if (info)
        for (const engine::CharacterInfo& c : info->characterInfo)
          if (c.isVisible) {
            const engine::Affine2D m = o.LocalToWorld();
            lowest = std::min({lowest, m.Apply(c.bottomLeft).y, m.Apply(c.topRight).y});
          }
      for (const auto& child : o.children()) walk(*child);
    };
    walk(card);
    return lowest;
  }

  // Turns the mouse wheel over the list until it moves no further.
  void ScrollToTheEnd() {
    const engine::Rect view = OnScreen(View());
    const engine::Vec2 middle{view.x + view.w / 2, static_cast<float>(height_) - (view.y + view.h / 2)};
    for (int turn = 0; turn < 100; ++turn) {
      const float before = Scroll().scroll();
      engine->QueueScroll(middle, -1);
      Frames(1);
      if (Scroll().scroll() == before) break;
    }
  }

  // A finger's tap on the middle of what is shown of an object (pixels, y down).
  void TapOn(engine::Object& o) {
    const engine::Rect r = OnScreen(o);
    engine->QueueTap({r.x + r.w / 2, static_cast<float>(height_) - (r.y + r.h / 2)});
    Frames(2);
  }

  std::string TapToPlay() const { return en() ? "Tap to play" : "Oynamak için dokun"; }
  std::string TryAgain() const { return en() ? "Try again" : "Yeniden dene"; }
  const std::string& State(int n) { return Part(n, "Text_State").GetComponent<engine::RichTextLabel>()->text(); }

  int width_ = 0, height_ = 0;
  engine::Log log_;
  std::unique_ptr<platform::Platform> headless_;
};

TEST_P(QuestionRows, EachCardIsAsTallAsWhatItShows) {
  OpenWorldClassics({{0, Dish::PassedThreeStars},
                     {2, Dish::Failed},
                     {3, Dish::PassedOneStar},
                     {5, Dish::PassedAndOpenAgain},
                     {8, Dish::PassedThreeStars}});
  const std::map<int, Dish> passed = {
      {0, Dish::PassedThreeStars}, {3, Dish::PassedOneStar}, {5, Dish::PassedAndOpenAgain}, {8, Dish::PassedThreeStars}};
  for (int n = 0; n < CardCount(); ++n) {
    SCOPED_TRACE("card " + std::to_string(n));
    engine::Object& card = Card(n);
    const engine::Rect outer = OnScreen(card);
    const engine::Rect picture = OnScreen(Part(n, ("Question_" + std::to_string(n)).c_str()));
    EXPECT_TRUE(Inside(picture, outer));
    ExpectTextsInside(card);
    // Room under the card's last line, as between a text and any edge of its control (12 units).
    const float ppu = engine::PixelsPerUnit(card.LocalToWorld());
    EXPECT_GE(LowestLetter(card) - outer.y, 12 * ppu) << "the last line sits on the card's bottom edge";
    engine::Object& info = Part(n, "Text_Info");
    if (!passed.contains(n)) {
      // Compact: the picture and its margins, an invitation under the name, empty stars or the lost dish's badge.
      EXPECT_FALSE(info.activeSelf());
      EXPECT_LE(outer.h, picture.h * 1.25f) << "a dish not passed yet is a compact card";
      EXPECT_TRUE(Part(n, "Text_State").activeSelf());
      EXPECT_EQ(State(n), n == 2 ? TryAgain() : TapToPlay());
      EXPECT_EQ(Part(n, "StarsOpen").activeSelf(), n != 2);
      EXPECT_EQ(Part(n, "Stars0").activeSelf(), n == 2) << "a lost dish shows its empty badge";
      continue;
    }
    // Passed: its stars, its information text, and the card ends just under that text.
    EXPECT_TRUE(info.activeSelf());
    const auto* label = info.GetComponent<engine::RichTextLabel>();
    EXPECT_FALSE(label->text().empty());
    float lines = 0;
    for (const engine::LineInfo& line : label->textInfo().lineInfo) lines += line.lineHeight;
    const float pixelsPerUnit = engine::PixelsPerUnit(info.LocalToWorld());
    const float textBottom = Top(OnScreen(info)) - lines * pixelsPerUnit;
    EXPECT_GT(outer.h, picture.h * 1.8f) << "the text stands under the picture";
    EXPECT_LE(textBottom - outer.y, 40 * pixelsPerUnit) << "no blank under the text";
    EXPECT_FALSE(Part(n, "StarsOpen").activeSelf());
    EXPECT_EQ(Part(n, "Text_State").activeSelf(), n == 5) << "only a dish open again asks for a tap";
    if (n == 5) {
      EXPECT_EQ(State(n), TapToPlay());
    }
  }
  EXPECT_TRUE(Part(0, "Stars3").activeSelf());
  EXPECT_TRUE(Part(3, "Stars1").activeSelf());
}

TEST_P(QuestionRows, EveryPassedDishsTextFitsItsCard) {
  StartGame([](records::GameRecords& r) {
    for (auto& cuisine : r.questionData)
      for (auto& q : cuisine.questions) Set(q, Dish::PassedThreeStars);
    for (auto& category : r.categoryData.categories) category.hasBought = true;
  });
  for (int c = 0; c < static_cast<int>(game().categoryMenus.size()); ++c) {
    game().categoryNumber = c;
    Open(game().categoryMenus[static_cast<size_t>(c)]);
    const int count = static_cast<int>(game().questionData[static_cast<size_t>(c)]->questions.size());
    for (int n = 0; n < count; ++n) {
      SCOPED_TRACE("cuisine " + std::to_string(c) + " card " + std::to_string(n));
      engine::Object& card = *game().categoryMenus[static_cast<size_t>(c)]->FindDescendant("Row_" + std::to_string(n));
      EXPECT_TRUE(card.FindDescendant("Text_Info")->activeInHierarchy());
      ExpectTextsInside(card);
    }
    game().categoryMenus[static_cast<size_t>(c)]->Hide();
  }
}

// The frame in which a cuisine is first opened already shows its cards as they stay: no text comes a
// frame late, no card changes its height after it.
TEST_P(QuestionRows, TheFirstFrameOfAListShowsItsCardsAsTheyStay) {
  StartGame([](records::GameRecords& r) { Set(r.questionData[0].questions[0], Dish::PassedThreeStars); });
  Frames(2);  // the game's first run
  game().categoryNumber = 0;
  game().startMenu->Hide();
  game().categoryMenus[0]->Show();  // as the cuisine's tap does, before the frame is drawn
  LayOut();
  const float first = OnScreen(Card(0)).h, second = OnScreen(Card(1)).h;
  EXPECT_FALSE(Part(0, "Text_Info").GetComponent<engine::RichTextLabel>()->text().empty());
  EXPECT_EQ(State(1), TapToPlay());
  Frames(3);
  EXPECT_EQ(OnScreen(Card(0)).h, first);
  EXPECT_EQ(OnScreen(Card(1)).h, second);
  EXPECT_EQ(State(1), TapToPlay());
}

// Cards of mixed heights, in order: each lies under the one before it (or beside it, in a landscape
// window's pair), the wheel reaches the last, and taps open the dish under the finger.
TEST_P(QuestionRows, TheListScrollsToItsLastCardAndTapsLandOnTheCardUnderTheFinger) {
  OpenWorldClassics({{0, Dish::PassedThreeStars},
                     {3, Dish::PassedOneStar},
                     {4, Dish::PassedThreeStars},
                     {6, Dish::Failed},
                     {9, Dish::PassedAndOpenAgain}});
  const int columns = landscape() ? 2 : 1;
  for (int n = columns; n < CardCount(); ++n) {
    const engine::Rect above = OnScreen(Card(n - columns)), here = OnScreen(Card(n));
    EXPECT_LE(Top(here), above.y) << "card " << n << " lies under card " << n - columns;
    if (n % columns == 1) {
      EXPECT_FLOAT_EQ(Top(here), Top(OnScreen(Card(n - 1)))) << "a pair starts level";
    }
  }
  // A tap on the first open card opens its dish.
  TapOn(Card(1));
  EXPECT_TRUE(game().questionMenu->activeSelf());
  EXPECT_EQ(game().questionNumber, 1);
  game().QuestionMenuBack();
  Frames(2);

  ScrollToTheEnd();
  EXPECT_GT(Scroll().scroll(), 0);
  EXPECT_FLOAT_EQ(Scroll().scroll(), Scroll().maxScroll());
  const engine::Rect view = OnScreen(View());
  const engine::Rect last = OnScreen(Card(CardCount() - 1));
  EXPECT_TRUE(Inside(last, view)) << "the last card is shown whole at the end of the list";
  EXPECT_LE(last.y - view.y, 40 * engine::PixelsPerUnit(View().LocalToWorld()))
      << "and the list ends just under it";
  TapOn(Card(CardCount() - 1));
  EXPECT_TRUE(game().questionMenu->activeSelf()) << "the tap lands on the last card";
  EXPECT_EQ(game().questionNumber, CardCount() - 1);
}

TEST_P(QuestionRows, APassedDishsCardGrowsAndTheCardsBelowMoveDown) {
  OpenWorldClassics({});
  const int below = landscape() ? 2 : 1;  // the first card under the first one
  const float compact = OnScreen(Card(0)).h;
  const float nextTop = Top(OnScreen(Card(below)));
  EXPECT_EQ(State(0), TapToPlay());
  TapOn(Card(0));
  ASSERT_TRUE(game().questionMenu->activeSelf());
  game().truePoint = 3;  // the third right picture found
  Frames(2);
  ASSERT_TRUE(game().threeStars->activeSelf());
  game().CloseAllPopUps();
  game().QuestionMenuBack();
  Frames(2);

  const float grown = OnScreen(Card(0)).h;
  EXPECT_GT(grown, compact * 1.8f) << "the card shows the dish's information text now";
  EXPECT_TRUE(Part(0, "Text_Info").activeSelf());
  EXPECT_FALSE(Part(0, "Text_State").activeSelf());
  EXPECT_NEAR(Top(OnScreen(Card(below))), nextTop - (grown - compact), 0.5f) << "the cards below move down";
  ExpectTextsInside(Card(0));
}

// A window turned while the list is up lays the cards out for its new shape: an upright one in two
// columns once it lies on its side, a landscape one in one column once it stands upright.
TEST_P(QuestionRows, AWindowTurnedWhileTheListIsUpLaysItOutAgain) {
  OpenWorldClassics({{0, Dish::PassedThreeStars}, {1, Dish::PassedOneStar}});
  const auto sideBySide = [&] { return Top(OnScreen(Card(0))) == Top(OnScreen(Card(1))); };
  EXPECT_EQ(sideBySide(), landscape());
  const float side = static_cast<float>(std::min(width_, height_));
  scene().screenSize = landscape() ? engine::Vec2{side, side * 1.7f} : engine::Vec2{side * 1.7f, side};
  Frames(2);
  if (landscape()) {
    EXPECT_LE(Top(OnScreen(Card(1))), OnScreen(Card(0)).y) << "one under the other";
  } else {
    EXPECT_TRUE(sideBySide());
  }
  for (int n : {0, 1, 2}) ExpectTextsInside(Card(n));
}

INSTANTIATE_TEST_SUITE_P(EveryShape, QuestionRows, cqtest::EveryLanguageAndShape(), cqtest::LanguageAndShapeName);

}  // namespace
