// Fitting the 1080 x 1920 interface to a screen, and where taps land on it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_mask.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tap_area.h"
#include "support/engine_fixture.h"

namespace {

TEST(CanvasScaler, BlendsWidthAndHeightFitInLogSpace) {
  struct Case {
    engine::Vec2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},   {{540, 960}, 0.5f, 0.5f},    {{1080, 960}, 0.0f, 1.0f},
      {{1080, 960}, 1.0f, 0.5f},    {{1080, 960}, 0.5f, std::sqrt(0.5f)},
      {{2160, 1920}, 0.25f, std::pow(2.0f, 0.75f)}, {{0, 960}, 0.5f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::CanvasScaleFactor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class Taps : public cqtest::EngineTest {
 protected:
  int clicks = 0;
  engine::Object* cover = nullptr;
  engine::Object* button = nullptr;
  engine::Object* pager = nullptr;

  void SetUp() override {
    scene().screenSize = {540, 960};
    StartWith([this](engine::Scene& s) {
      auto& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
      button = &canvas.AddChild("Button");
      button->rect.sizeDelta = {400, 200};  // centred: pixels 170..370 x 430..530
      button->AddComponent<engine::Image>();
      button->AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
      // A pager that clips: its child button sticks out to the right.
      pager = &canvas.AddChild("Pager");
      pager->rect.anchoredPosition = {0, -600};
      pager->rect.sizeDelta = {400, 200};
      pager->AddComponent<engine::RectMask>();
      auto& page = pager->AddChild("Page");
      page.rect.anchoredPosition = {200, 0};  // half inside the pager
      page.rect.sizeDelta = {400, 200};
      page.AddComponent<engine::Image>();
      page.AddComponent<engine::Button>().onClick.AddListener([this] { clicks += 100; });
      cover = &canvas.AddChild("Cover");  // a pop-up's full-screen backdrop, drawn last
      cover->rect.anchorMin = {0, 0};
      cover->rect.anchorMax = {1, 1};
      cover->rect.sizeDelta = {0, 0};
      cover->AddComponent<engine::Image>();
      cover->SetActive(false);
    });
    Frames(1);
  }
  void TapAt(float x, float y) {
    engine->QueueTap({x, y});
    Frames(1);
  }
};

TEST_F(Taps, LandOnTheTopmostWidgetUnderThePointer) {
  TapAt(270, 480);
  EXPECT_EQ(clicks, 1);
  TapAt(100, 480);  // beside it
  EXPECT_EQ(clicks, 1);
  cover->Show();
  TapAt(270, 480);  // the backdrop is on top
  EXPECT_EQ(clicks, 1);
  cover->Hide();
  button->GetComponent<engine::Button>()->interactable = false;
  TapAt(270, 480);
  EXPECT_EQ(clicks, 1);
}

// A platform's full-screen overlay (an advert) is a top-level object of a higher sorting order: copies the game
// places after it opened (flying keys) still lie under it, for the eye and for taps, until the order changes.
TEST_F(Taps, ATopLevelObjectOfAHigherOrderLiesOverObjectsMadeAfterIt) {
  const engine::Color overColour = engine::Color::Rgb(0xFF0000);
  engine::Object& over = scene().CreateObject("Overlay");
  over.sortingOrder = 10;
  over.AddComponent<engine::Canvas>();
  engine::Object& sheet = over.AddChild("Sheet");
  sheet.rect.anchorMin = {0, 0};
  sheet.rect.anchorMax = {1, 1};
  sheet.rect.sizeDelta = {0, 0};
  sheet.AddComponent<engine::Image>().color = overColour;
  sheet.AddComponent<engine::Button>().onClick.AddListener([this] { clicks += 1000; });
  Frames(1);
  engine::Object& copy = scene().Instantiate(*button);  // made after the overlay, at the usual order
  copy.GetComponent<engine::Button>()->onClick.AddListener([this] { clicks += 10; });
  Frames(1);

  engine::DrawList list;
  scene().Draw(list);
  ASSERT_FALSE(list.vertices.empty());
  EXPECT_EQ(list.vertices.back().color, overColour) << "the overlay is drawn last";
  TapAt(270, 480);
  EXPECT_EQ(clicks, 1000);

  over.sortingOrder = -1;  // now under the game's canvas and the copy
  scene().Draw(list);
  EXPECT_NE(list.vertices.back().color, overColour);
  TapAt(270, 480);
  EXPECT_EQ(clicks, 1011) << "the copy (the original's listener and its own), made last, lies on top";
}

TEST_F(Taps, ClippedPartOfAChildCatchesNothing) {
  // Pager centre is 300 px below the screen centre (600 units at scale 0.5).
  TapAt(270 + 50, 780);  // inside the pager and the page
  EXPECT_EQ(clicks, 100);
  TapAt(270 + 150, 780);  // the page sticks out here, but the pager clips it
  EXPECT_EQ(clicks, 100);
}

TEST_F(Taps, DragThatStartsOnASliderMovesIt) {
  // A 400-unit slider 600 units above the centre: pixels 170..370 across, 180 from the top.
  auto& o = scene().CreateObject("Volume", scene().FindAll("Canvas").front());
  o.rect.anchoredPosition = {0, 600};
  o.rect.sizeDelta = {400, 60};
  auto& slider = o.AddComponent<engine::Slider>();
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  engine->QueueDrag({270, 180}, {320, 190});  // the pointer may wander off the slider's height
  engine->QueueDrag({270, 180}, {500, 180});  // and past its end
  Frames(1);
  EXPECT_EQ(values, (std::vector<float>{0.75f, 1.0f}));
  engine->QueueDrag({270, 480}, {170, 480});  // a drag that starts elsewhere (on the button)
  Frames(1);
  EXPECT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(clicks, 0);  // and a drag is no tap
}

// The whole drawn knob takes the press, also where it reaches past the track's end; a small control's tap
// area takes the finger around it, and nothing beyond.
TEST_F(Taps, TheKnobAndATapAreaTakeTheFingerWhereTheirDrawingsAreNot) {
  // At full value the knob (60 units, 30 pixels) is centred on the track's right end: pixels 355..385.
  auto& o = scene().CreateObject("Volume", scene().FindAll("Canvas").front());
  o.rect.anchoredPosition = {0, 600};
  o.rect.sizeDelta = {400, 60};
  auto& slider = o.AddComponent<engine::Slider>();
  auto& knob = o.AddChild("Handle");
  knob.rect.sizeDelta = {60, 60};
  slider.handleRect = &knob;
  slider.SetValueWithoutNotify(1);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  engine->QueueDrag({380, 180}, {270, 180});  // grabbed on its outer half, it follows the finger
  Frames(1);
  EXPECT_EQ(values, std::vector<float>{0.5f});
  slider.SetValueWithoutNotify(1);
  engine->QueueDrag({392, 180}, {270, 180});  // past the knob: nothing to grab
  Frames(1);
  EXPECT_EQ(values, std::vector<float>{0.5f});

  // A 40-unit dot (20 pixels) with a 120-unit tap area: 60 pixels across around its centre.
  auto& dot = scene().CreateObject("Dot", scene().FindAll("Canvas").front());
  dot.rect.anchoredPosition = {0, -300};  // centred on pixel 270, 630
  dot.rect.sizeDelta = {40, 40};
  dot.AddComponent<engine::Image>();
  dot.AddComponent<engine::TapArea>().minSize = {120, 120};
  dot.AddComponent<engine::Button>().onClick.AddListener([this] { clicks += 1000; });
  for (const engine::Vec2 at : {engine::Vec2{270, 630}, engine::Vec2{242, 603}, engine::Vec2{298, 657}})
    TapAt(at.x, at.y);
  EXPECT_EQ(clicks, 3000);
  for (const engine::Vec2 at : {engine::Vec2{237, 630}, engine::Vec2{270, 663}}) TapAt(at.x, at.y);
  EXPECT_EQ(clicks, 3000) << "beyond the tap area";
}

}  // namespace

namespace {

// A strip the platform covers (a banner) is left free by the interface's Canvas, which lays itself out and
// fits its scale between the insets; a plain screen-sized root (the platform's own objects) keeps the whole
// screen. Taps find the interface where it now lies.
class CanvasInsets : public cqtest::EngineTest {
 protected:
  void SetUp() override {
    scene().screenSize = {540, 960};
    StartWith([this](engine::Scene& s) {
      auto& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1;  // fits the height
      screen = &canvas.AddChild("Screen");
      screen->rect.anchorMin = {0, 0};
      screen->rect.anchorMax = {1, 1};
      screen->rect.sizeDelta = {0, 0};
      auto& top = canvas.AddChild("TopBar");
      top.rect.anchorMin = top.rect.anchorMax = top.rect.pivot = {0.5f, 1};
      top.rect.sizeDelta = {1080, 100};
      top.AddComponent<engine::Image>();
      top.AddComponent<engine::Button>().onClick.AddListener([this] { ++topClicks; });
      platformRoot = &s.CreateObject("Platform");
      platformRoot->SetCanvasScale(1);
    });
    Frames(1);
  }
  // The world rectangle (y up) of an object: bottom-left corner and top-right corner.
  static std::pair<engine::Vec2, engine::Vec2> Corners(const engine::Object& o) {
    const engine::Rect r = o.LocalRect();
    const engine::Affine2D m = o.LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y + r.h})};
  }

  engine::Object* screen = nullptr;
  engine::Object* platformRoot = nullptr;
  int topClicks = 0;
};

TEST_F(CanvasInsets, TheInterfaceLiesBetweenTheInsetsAndTheRestKeepsTheScreen) {
  struct Case {
    float top, bottom;
  };
  const engine::Object& canvas = *screen->parent();
  for (const Case& c : {Case{0, 0}, Case{75, 0}, Case{0, 75}, Case{40, 60}}) {
    SCOPED_TRACE(std::to_string(c.top) + " / " + std::to_string(c.bottom));
    scene().screenInsets = {c.top, c.bottom};
    Frames(1);
    const auto [low, high] = Corners(*screen);
    EXPECT_NEAR(low.x, 0, 0.01f);
    EXPECT_NEAR(high.x, 540, 0.01f);
    EXPECT_NEAR(low.y, c.bottom, 0.01f);
    EXPECT_NEAR(high.y, 960 - c.top, 0.01f);
    EXPECT_NEAR(canvas.canvasScale(), (960 - c.top - c.bottom) / 1920, 1e-5f) << "fitted to the free height";
    const auto [platformLow, platformHigh] = Corners(*platformRoot);
    EXPECT_NEAR(platformLow.y, 0, 0.01f);
    EXPECT_NEAR(platformHigh.y, 960, 0.01f);
    // The bar along the top edge is tapped just under the top strip, and never in it.
    topClicks = 0;
    engine->QueueTap({270, c.top + 5});
    Frames(1);
    EXPECT_EQ(topClicks, 1);
    if (c.top > 0) {
      engine->QueueTap({270, c.top / 2});
      Frames(1);
      EXPECT_EQ(topClicks, 1);
    }
  }
}

}  // namespace
