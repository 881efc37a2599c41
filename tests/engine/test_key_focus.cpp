// The keys' focus: it visits what a finger could press, in reading order, moves by direction, presses as a
// tap does, scrolls a list to what it reaches, leaves covered controls alone, and shows its ring only after
// a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw_list.h"
#include "engine/scene_walk.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/key_shortcut.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_mask.h"
#include "engine/widgets/round_focus.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "support/engine_fixture.h"

namespace {

class KeyFocusTest : public cqtest::EngineTest {
 protected:
  // A button with a picture (what a finger lands on) at a world position (y up).
  engine::Button& AddButton(engine::Scene& s, const std::string& name, engine::Vec2 at, engine::Object* parent = nullptr,
                            engine::Vec2 size = {80, 60}) {
    engine::Object& o = s.CreateObject(name, parent);
    o.rect.anchoredPosition = at;
    o.rect.sizeDelta = size;
    o.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    auto& b = o.AddComponent<engine::Button>();
    b.onClick.AddListener([this, name] { pressed.push_back(name); });
    return b;
  }
  void Key(engine::Key k, int frames = 1) {
    engine->input().PressKey(k);
    Frames(frames);
  }
  // The ring's vertices (drawn last, over the scene: those of list past the ones of plain, drawn without it)
  // and the box around them.
  struct Ring {
    std::vector<engine::Vec2> points;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  };
  static Ring RingOf(const engine::DrawList& plain, const engine::DrawList& list) {
    Ring ring;
    for (size_t i = plain.vertices.size(); i < list.vertices.size(); ++i) {
      const engine::Vec2 p = list.vertices[i].position;
      ring.points.push_back(p);
      ring.x0 = std::min(ring.x0, p.x), ring.y0 = std::min(ring.y0, p.y);
      ring.x1 = std::max(ring.x1, p.x), ring.y1 = std::max(ring.y1, p.y);
    }
    return ring;
  }
  std::string Focused() {
    const engine::Object* o = scene().focus().focused();
    return o ? o->name() : "none";
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const engine::FocusTarget& t : scene().focus().Targets()) names.push_back(t.object->name());
    return names;
  }
  std::vector<std::string> pressed;
};

// Two rows of buttons drawn out of order, a greyed one and a hidden one: rows from the top, each from the left.
TEST_F(KeyFocusTest, VisitsWhatCanBePressedInReadingOrderAndTabWraps) {
  scene().screenSize = {400, 400};
  StartWith([&](engine::Scene& s) {
    AddButton(s, "BottomRight", {300, 100});
    AddButton(s, "TopRight", {300, 300});
    AddButton(s, "BottomLeft", {100, 100});
    AddButton(s, "TopLeft", {100, 305});  // a little lower than its neighbour: still the same row
    AddButton(s, "Greyed", {200, 200}).interactable = false;
    AddButton(s, "Hidden", {200, 150}).object().SetActive(false);
    AddButton(s, "FarUpLeft", {40, 385}, nullptr, {20, 20});
  });
  Frames(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"FarUpLeft", "TopLeft", "TopRight", "BottomLeft", "BottomRight"}));
  Key(engine::Key::Tab);
  Key(engine::Key::Right);
  EXPECT_EQ(Focused(), "TopLeft");
  Key(engine::Key::Down);
  Key(engine::Key::Left);
  EXPECT_EQ(Focused(), "BottomLeft") << "what lies far up is not to the left";
  Key(engine::Key::BackTab);
  Key(engine::Key::BackTab);
  Key(engine::Key::BackTab);
  const std::vector<std::pair<engine::Key, std::string>> steps = {
      {engine::Key::Tab, "TopLeft"},     {engine::Key::Tab, "TopRight"},    {engine::Key::Tab, "BottomLeft"},
      {engine::Key::Tab, "BottomRight"}, {engine::Key::Tab, "FarUpLeft"},   {engine::Key::BackTab, "BottomRight"},
      {engine::Key::Up, "TopRight"},     {engine::Key::Left, "TopLeft"},    {engine::Key::Down, "BottomLeft"},
      {engine::Key::Right, "BottomRight"}, {engine::Key::Right, "BottomRight"},  // nothing further that way
  };
  // (A control far up and a little to the left is not "left": FarUp stays out of the way below.)
  for (const auto& [key, want] : steps) {
    Key(key);
    EXPECT_EQ(Focused(), want) << "after " << engine::KeyName(key);
  }
  EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
  Key(engine::Key::Enter);
  Key(engine::Key::Space);
  EXPECT_EQ(pressed, (std::vector<std::string>{"BottomRight", "BottomRight"}));
}

// A pop-up over the screen: only its own controls are reached, and a key cannot press what lies under it.
TEST_F(KeyFocusTest, APopUpKeepsTheFocusAndTheShortcutsOnItself) {
  scene().screenSize = {400, 400};
  engine::Object* popUp = nullptr;
  StartWith([&](engine::Scene& s) {
    AddButton(s, "Under", {200, 300}).object().AddComponent<engine::KeyShortcut>().key = engine::Key::Digit1;
    AddButton(s, "Beside", {60, 60});
    engine::Object& cover = s.CreateObject("PopUp");
    cover.rect.anchoredPosition = {200, 250};
    cover.rect.sizeDelta = {400, 300};
    cover.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    AddButton(s, "Ok", {0, 0}, &cover);
    popUp = &cover;
  });
  Frames(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Ok", "Beside"}));
  Key(engine::Key::Digit1);
  EXPECT_TRUE(pressed.empty()) << "the shortcut's button lies under the pop-up";
  popUp->SetActive(false);
  Frames(1);
  Key(engine::Key::Digit1);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Under"}));
  EXPECT_EQ(Focused(), "Under");
}

// The ring shows after a key, hides at the next tap, and follows the screen that replaced the focused one.
TEST_F(KeyFocusTest, TheRingShowsAfterAKeyAndHidesAtATap) {
  scene().screenSize = {400, 400};
  engine::Object* first = nullptr;
  engine::Object* second = nullptr;
  StartWith([&](engine::Scene& s) {
    first = &s.CreateObject("First");
    AddButton(s, "Open", {200, 200}, first);
    second = &s.CreateObject("Second");
    AddButton(s, "Close", {200, 100}, second);
    second->SetActive(false);
  });
  auto& open = *first->Find("Open")->GetComponent<engine::Button>();
  open.onClick.AddListener([&] {
    first->SetActive(false);
    second->SetActive(true);
  });
  auto drawn = [&] {
    engine::DrawList list;
    scene().Draw(list);
    return list.vertices.size();
  };
  Frames(1);
  const size_t plain = drawn();
  Key(engine::Key::Tab);
  EXPECT_TRUE(scene().focus().ringVisible());
  EXPECT_GT(drawn(), plain);
  Key(engine::Key::Enter);
  EXPECT_EQ(Focused(), "Close") << "the new screen's first control takes the focus";
  engine->QueueTap({10, 10});
  Frames(1);
  EXPECT_FALSE(scene().focus().ringVisible());
  EXPECT_EQ(drawn(), plain);
}

// A list taller than its view: the keys reach its cards below the fold and scroll them into view.
TEST_F(KeyFocusTest, ReachesCardsScrolledOutOfTheirListAndScrollsToThem) {
  scene().screenSize = {400, 400};
  engine::ScrollRect* list = nullptr;
  StartWith([&](engine::Scene& s) {
    engine::Object& view = s.CreateObject("View");
    view.rect.anchoredPosition = {200, 200};
    view.rect.sizeDelta = {300, 200};
    view.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    view.AddComponent<engine::RectMask>();
    list = &view.AddComponent<engine::ScrollRect>();
    engine::Object& content = view.AddChild("Content");
    content.rect.anchorMin = {0, 1};
    content.rect.anchorMax = {1, 1};
    content.rect.pivot = {0.5f, 1};
    content.rect.sizeDelta = {0, 1000};
    list->content = &content;
    for (int i = 0; i < 10; ++i) {
      engine::Button& card = AddButton(s, "Card" + std::to_string(i), {0, -50.0f - 100 * i}, &content, {280, 90});
      card.object().rect.anchorMin = card.object().rect.anchorMax = {0.5f, 1};
    }
  });
  Frames(1);
  EXPECT_EQ(Order().size(), 10u);
  Key(engine::Key::Tab);
  EXPECT_EQ(Focused(), "Card0");
  for (int i = 0; i < 6; ++i) Key(engine::Key::Down);
  EXPECT_EQ(Focused(), "Card6");
  EXPECT_GT(list->scroll(), 0) << "the list scrolled to the card";
  Key(engine::Key::Enter);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Card6"})) << "the card is where a finger can press it now";
}

// A slider takes the left and right keys and ignores Enter; an open list takes up, down and Enter.
TEST_F(KeyFocusTest, ASliderAndADropDownTakeTheirOwnKeys) {
  scene().screenSize = {400, 400};
  engine::Slider* slider = nullptr;
  engine::Dropdown* drop = nullptr;
  StartWith([&](engine::Scene& s) {
    engine::Object& a = s.CreateObject("Slider");
    a.rect.anchoredPosition = {200, 300};
    a.rect.sizeDelta = {300, 40};
    slider = &a.AddComponent<engine::Slider>();
    slider->SetValueWithoutNotify(0.5f);
    engine::Object& b = s.CreateObject("Drop");
    b.rect.anchoredPosition = {200, 200};
    b.rect.sizeDelta = {200, 40};
    drop = &b.AddComponent<engine::Dropdown>();
    drop->options = {"English", "Türkçe", "Third"};
  });
  Frames(1);
  Key(engine::Key::Tab);
  EXPECT_EQ(Focused(), "Slider");
  Key(engine::Key::Right);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
  Key(engine::Key::Left);
  Key(engine::Key::Left);
  Key(engine::Key::Enter);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-4) << "Enter does not set it to its middle";
  EXPECT_EQ(Focused(), "Slider");
  Key(engine::Key::Tab);
  EXPECT_EQ(Focused(), "Drop");
  Key(engine::Key::Enter);
  EXPECT_TRUE(drop->expanded());
  Key(engine::Key::Down);
  Key(engine::Key::Down);
  EXPECT_EQ(drop->value(), 0) << "moving over the rows picks nothing yet";
  Key(engine::Key::Enter);
  EXPECT_FALSE(drop->expanded());
  EXPECT_EQ(drop->value(), 2);
}

// A control that stops taking the focus while still shown (an option just picked) hands it to the next of its
// row that can, else to the one before it: a player picking options one after another stays where they are.
TEST_F(KeyFocusTest, APickedControlHandsTheFocusToItsNeighbour) {
  std::vector<engine::Button*> row;
  StartWith([&](engine::Scene& s) {
    engine::Object& group = s.CreateObject("Row");
    for (int i = 0; i < 4; ++i)
      row.push_back(&AddButton(s, "B" + std::to_string(i), {100.0f + 100 * i, 200}, &group));
    AddButton(s, "Elsewhere", {100, 50});
  });
  Frames(1);
  Key(engine::Key::Tab);
  ASSERT_EQ(Focused(), "B0");
  Key(engine::Key::Right);
  ASSERT_EQ(Focused(), "B1");
  struct Step {
    int picked;          // made not interactable while focused
    const char* focus;   // where the focus is a frame later
  };
  for (const Step& step : {Step{1, "B2"}, Step{2, "B3"}, Step{3, "B0"}}) {
    SCOPED_TRACE(step.picked);
    row[static_cast<size_t>(step.picked)]->interactable = false;
    Frames(1);
    EXPECT_EQ(Focused(), step.focus);
  }
}

// The ring's corners are round as the buttons' are, and a round control's ring is a circle: no vertex of the
// ring stands in the corners of its box, and around a disc every outer vertex is as far from the centre.
TEST_F(KeyFocusTest, TheRingIsRoundedAndCircleAroundARoundControl) {
  scene().screenSize = {1080, 1920};
  struct Case {
    const char* name;
    bool round;
    engine::Vec2 at, size;
  };
  const Case cases[] = {{"Wide", false, {540, 1400}, {400, 140}}, {"Disc", true, {540, 500}, {130, 130}}};
  StartWith([&](engine::Scene& s) {
    for (const Case& c : cases) {
      engine::Button& b = AddButton(s, c.name, c.at, nullptr, c.size);
      if (c.round) b.object().AddComponent<engine::RoundFocus>();
    }
  });
  Frames(1);
  engine::DrawList plain;  // without the ring
  scene().Draw(plain);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key(engine::Key::Tab);
    ASSERT_EQ(Focused(), c.name);
    engine::DrawList list;
    scene().Draw(list);
    const Ring ring = RingOf(plain, list);
    ASSERT_FALSE(ring.points.empty());
    const engine::Vec2 centre{(ring.x0 + ring.x1) / 2, (ring.y0 + ring.y1) / 2};
    const float half = (ring.x1 - ring.x0) / 2;
    for (const engine::Vec2 p : ring.points) {
      // Nothing within 10 pixels of a corner of the ring's box.
      EXPECT_GT(std::min(std::abs(p.x - ring.x0), std::abs(p.x - ring.x1)) +
                    std::min(std::abs(p.y - ring.y0), std::abs(p.y - ring.y1)),
                10.0f);
      if (c.round) {
        EXPECT_LE(std::hypot(p.x - centre.x, p.y - centre.y), half + 0.5f);
      }
    }
  }
}

// The ring goes around all that a control draws: a slider's handle at either end reaches past its track, and the
// ring must not cut through it.
TEST_F(KeyFocusTest, TheRingGoesAroundASlidersHandleAtEitherEnd) {
  scene().screenSize = {400, 400};
  engine::Slider* slider = nullptr;
  engine::Object* handle = nullptr;
  StartWith([&](engine::Scene& s) {
    engine::Object& o = s.CreateObject("Slider");
    o.rect.anchoredPosition = {200, 200};
    o.rect.sizeDelta = {300, 40};
    slider = &o.AddComponent<engine::Slider>();
    handle = &s.CreateObject("Handle", &o);
    handle->rect.sizeDelta = {60, 60};  // wider and taller than the track: past its ends, above and below
    handle->AddComponent<engine::Image>().color = {1, 1, 1, 1};
    slider->handleRect = handle;
  });
  Frames(1);
  engine::DrawList plain;
  scene().Draw(plain);
  Key(engine::Key::Tab);
  ASSERT_EQ(Focused(), "Slider");
  for (const float value : {1.0f, 0.0f, 0.5f}) {
    SCOPED_TRACE(value);
    slider->SetValue(value);
    Frames(1);
    engine::DrawList list;
    scene().Draw(list);
    const Ring ring = RingOf(plain, list);
    ASSERT_FALSE(ring.points.empty());
    const engine::Rect drawn = engine::ScreenBox(*handle);
    // The ring's inner edge (it is 6 pixels wide here, 3 a band) lies outside the handle.
    EXPECT_LE(ring.x0 + 6, drawn.x);
    EXPECT_GE(ring.x1 - 6, drawn.x + drawn.w);
    EXPECT_LE(ring.y0 + 6, drawn.y);
    EXPECT_GE(ring.y1 - 6, drawn.y + drawn.h);
  }
}

// Keys pressed faster than frames come (a script's lines one after another, a frame that took long): each press
// counts, one a frame in the order pressed, and the game does not wait for the player's next event while presses
// are left.
TEST_F(KeyFocusTest, EveryPressCountsWhenPressesComeFasterThanFrames) {
  scene().screenSize = {400, 400};
  StartWith([&](engine::Scene& s) {
    for (const char* name : {"A", "B", "C", "D"}) AddButton(s, name, {50.0f + 100 * (*name - 'A'), 200});
  });
  Frames(1);
  for (int i = 0; i < 3; ++i) engine->input().PressKey(engine::Key::Tab);
  Frames(1);
  EXPECT_EQ(Focused(), "A") << "the first shows where the focus starts";
  EXPECT_TRUE(engine->stayingAwake()) << "presses are left for the next frames";
  Frames(2);
  EXPECT_EQ(Focused(), "C");
  engine->input().PressKey(engine::Key::Enter);
  engine->input().PressKey(engine::Key::Right);
  engine->input().PressKey(engine::Key::Enter);
  Frames(3);
  EXPECT_EQ(pressed, (std::vector<std::string>{"C", "D"})) << "in the order pressed";
  EXPECT_EQ(Focused(), "D");
  EXPECT_FALSE(engine->stayingAwake());
}

// A screen that takes every tap while it is open (another app's, such as the game services'): the keys reach
// the controls on it, and nothing under it.
struct TakesEveryTap : engine::ComponentOf<TakesEveryTap> {
  static constexpr const char* kTypeName = "TakesEveryTap";
  void OnEnable() override { scene().SetModal(this); }
  bool IsRaycastTarget() const override { return true; }
  bool HitTest(engine::Vec2, const engine::Rect&) const override { return true; }
  bool OnPointerClick(engine::Vec2 world) override {
    for (auto& child : object().children())
      if (auto* b = child->GetComponent<engine::Button>()) {
        const engine::Vec2 local = child->LocalToWorld().Inverse().Apply(world);
        if (child->LocalRect().Contains(local)) b->Press();
      }
    return true;
  }
};

TEST_F(KeyFocusTest, AScreenThatTakesEveryTapOffersItsOwnControls) {
  scene().screenSize = {400, 400};
  StartWith([&](engine::Scene& s) {
    AddButton(s, "Under", {200, 300});
    engine::Object& screen = s.CreateObject("Screen");
    screen.rect.anchoredPosition = {200, 200};
    screen.rect.sizeDelta = {400, 400};
    screen.AddComponent<TakesEveryTap>();
    AddButton(s, "Close", {0, -100}, &screen);
  });
  Frames(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Close"}));
  Key(engine::Key::Tab);
  Key(engine::Key::Enter);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Close"}));
}

// What a screen reader says for a control: its label's words without the label's markup.
TEST_F(KeyFocusTest, AControlIsNamedByItsLabelsWordsWithoutMarkup) {
  struct Case {
    const char* shown;
    const char* name;
  };
  const Case cases[] = {
      {"<b>Play</b>", "Play"},
      {"Two\nlines", "Two lines"},
      {"<color=#FF0000>Red</color> <i>hot</i> <size=20>now</size>", "Red hot now"},
      {"", "Unlabelled"},  // no text: the control's own name
  };
  scene().screenSize = {400, 900};
  StartWith([&](engine::Scene& s) {
    float y = 850;
    for (const Case& c : cases) {
      engine::Button& b = AddButton(s, std::string(*c.shown ? "Labelled" : "Unlabelled"), {200, y});
      b.object().AddChild("Text").AddComponent<engine::Label>().SetText(c.shown);
      y -= 100;
    }
  });
  Frames(1);
  const std::vector<engine::FocusTarget> targets = scene().focus().Targets();
  ASSERT_EQ(targets.size(), std::size(cases));
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i].name, cases[i].name) << cases[i].shown;
}

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
    const auto key = static_cast<engine::Key>(k);
    EXPECT_EQ(engine::KeyNamed(engine::KeyName(key)), key);
  }
  EXPECT_EQ(engine::KeyNamed("back"), engine::Key::Escape);
  EXPECT_EQ(engine::KeyNamed("7"), std::nullopt);
  EXPECT_EQ(engine::KeyNamed(""), std::nullopt);
}

}  // namespace
