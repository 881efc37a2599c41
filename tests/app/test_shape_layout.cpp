// A screen's two arrangements follow the shape of the rectangle it is given:
// the landscape one from its width on, the portrait one below it, switching
// back and forth as the window is resized, with each object's rectangle and
// scale as that arrangement set them. On the game's scene a tall phone turned
// on its side while the game runs fits the interface to its height from then
// on (to its width again once upright), so the screens take their landscape
// arrangement whole on the screen.
#include <gtest/gtest.h>

#include "app/scene/shape_layout.h"
#include "engine/widgets/canvas.h"
#include "quiz/game_manager.h"
#include "support/engine_fixture.h"
#include "support/game_scene_test.h"

namespace {

class ShapeLayouts : public cqtest::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      engine::Object& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
      scaler.referenceResolution = {1080, 1920};
      scaler.matchWidthOrHeight = 1;
      engine::Object& screen = canvas.AddChild("Screen");
      screen.rect.anchorMin = {0, 0};
      screen.rect.anchorMax = {1, 1};
      screen.rect.sizeDelta = {0, 0};
      layout = &screen.AddComponent<app::scene::ShapeLayout>();
      item = &screen.AddChild("Item");
      item->rect.anchoredPosition = {0, 400};
      item->rect.sizeDelta = {900, 300};
      engine::RectTransform& wide = layout->Landscape(*item, 1.3f);
      wide.anchoredPosition = {-700, 0};
      wide.sizeDelta = {1000, 600};
    });
  }
  void Screen(float w, float h) {
    scene().screenSize = {w, h};
    Frames(2);
  }

  app::scene::ShapeLayout* layout = nullptr;
  engine::Object* item = nullptr;
};

TEST_F(ShapeLayouts, FollowTheWidthOfTheirRectangleBothWays) {
  struct Case {
    float w, h;
    bool landscape;
  };
  const Case cases[] = {
      {540, 960, false},   // a phone: 1080 units wide
      {1200, 700, true},   // 3291 units
      {1024, 768, false},  // 2560 units: too narrow for the columns
      {1920, 1080, true},  // 3413 units
      {700, 1200, false},
  };
  for (const Case& c : cases) {
    Screen(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(layout->landscape(), c.landscape);
    EXPECT_FLOAT_EQ(item->rect.anchoredPosition.x, c.landscape ? -700.0f : 0.0f);
    EXPECT_FLOAT_EQ(item->rect.anchoredPosition.y, c.landscape ? 0.0f : 400.0f);
    EXPECT_FLOAT_EQ(item->rect.sizeDelta.x, c.landscape ? 1000.0f : 900.0f);
    EXPECT_FLOAT_EQ(item->localScale.x, c.landscape ? 1.3f : 1.0f);
    EXPECT_FLOAT_EQ(item->localScale.y, c.landscape ? 1.3f : 1.0f);
  }
}

class TurnedPhone : public cqtest::GameSceneTest {};

TEST_F(TurnedPhone, FitsItsHeightOnItsSideAndItsWidthUpright) {
  scene().screenSize = {780, 1688};  // 390 x 844 CSS pixels at density 2, upright
  StartGame();
  Frames(2);
  const engine::Object& canvas = *scene().FindAll("Canvas").front();
  const auto* start = quiz::GameManager::Instance->startMenu->GetComponent<app::scene::ShapeLayout>();
  ASSERT_NE(start, nullptr);
  struct Shape {
    float w, h;
    bool onItsSide;
  };
  for (const Shape& s : {Shape{780, 1688, false}, Shape{1688, 780, true}, Shape{780, 1688, false}, Shape{1688, 780, true}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    scene().screenSize = {s.w, s.h};
    Frames(2);
    const engine::Vec2 units = canvas.RectSize();
    if (s.onItsSide) {
      EXPECT_NEAR(units.y, 1920, 1) << "the interface's whole height is on the screen";
    } else {
      EXPECT_NEAR(units.x, 1080, 1) << "a tall phone upright fits its width";
    }
    EXPECT_EQ(start->landscape(), s.onItsSide);
  }
}

}  // namespace
