// A screen's two arrangements follow the shape of the rectangle it is given:
// the landscape one from its width on, the portrait one below it, switching
// back and forth as the window is resized, with each object's rectangle and
// scale as that arrangement set them.
#include <gtest/gtest.h>

#include "app/scene/shape_layout.h"
#include "engine/widgets/canvas.h"
#include "support/engine_fixture.h"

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

}  // namespace
