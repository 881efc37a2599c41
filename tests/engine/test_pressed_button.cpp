// A button held down under the pointer is drawn darker until the pointer lets go.
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/widgets/back_key_button.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "support/engine_fixture.h"

namespace {

class PressedButton : public cqtest::EngineTest {};

TEST_F(PressedButton, TheButtonUnderAHeldPointerDrawsDarker) {
  scene().screenSize = {400, 400};
  engine::Button* button = nullptr;
  StartWith([&](engine::Scene& s) {
    engine::Object& o = s.CreateObject("Button");
    o.rect.anchoredPosition = {200, 200};
    o.rect.sizeDelta = {100, 100};
    o.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    button = &o.AddComponent<engine::Button>();
    o.AddChild("Label");  // a child under the pointer still presses its button
  });
  auto drawnRed = [&] {
    engine::DrawList list;
    scene().Draw(list);
    return list.vertices.empty() ? -1.0f : list.vertices.front().color.r;
  };
  Frames(1);
  const float normal = drawnRed();
  scene().SetHeld(engine::Vec2{200, 200});
  EXPECT_EQ(drawnRed(), normal) << "from the end of the next frame";
  Frames(1);
  EXPECT_EQ(scene().pressed(), button);
  EXPECT_LT(drawnRed(), normal);
  scene().SetHeld(engine::Vec2{20, 20});  // held beside it
  Frames(1);
  EXPECT_EQ(scene().pressed(), nullptr);
  scene().SetHeld(engine::Vec2{200, 200});
  button->interactable = false;  // a greyed-out button is not pressed
  Frames(1);
  EXPECT_EQ(scene().pressed(), nullptr);
  button->interactable = true;
  scene().SetHeld(std::nullopt);
  Frames(1);
  EXPECT_EQ(drawnRed(), normal);
}

}  // namespace

namespace {

class BackKeyPanels : public cqtest::EngineTest {};

// Counts the frames in which it sees the back key.
struct BackListener : engine::ComponentOf<BackListener> {
  static constexpr const char* kTypeName = "BackListener";
  int* seen = nullptr;
  void Update() override {
    if (engine().input().GetKeyDown(engine::Key::Escape)) ++*seen;
  }
};

// The back key presses the close button of the newest panel shown, and nothing else hears it that frame.
TEST_F(BackKeyPanels, TheNewestShownPanelTakesTheBackKey) {
  std::vector<std::string> pressed;
  int backSeenBySomeoneElse = 0;
  engine::Object *first = nullptr, *second = nullptr;
  StartWith([&](engine::Scene& s) {
    s.CreateObject("Game").AddComponent<BackListener>().seen = &backSeenBySomeoneElse;
    for (auto [slot, name] : {std::pair{&first, "First"}, {&second, "Second"}}) {
      engine::Object& panel = s.CreateObject(name);
      auto& close = panel.AddChild("Close").AddComponent<engine::Button>();
      close.onClick.AddListener([&pressed, &panel, n = std::string(name)] {
        pressed.push_back(n);
        panel.Hide();
      });
      panel.AddComponent<engine::BackKeyButton>().button = &close;
      panel.SetActive(false);
      *slot = &panel;
    }
  });
  first->Show();
  second->Show();
  for (int i = 0; i < 3; ++i) {
    engine->input().PressKey(engine::Key::Escape);
    Frames(1);
  }
  EXPECT_EQ(pressed, (std::vector<std::string>{"Second", "First"}));
  EXPECT_EQ(backSeenBySomeoneElse, 1) << "only the third press, with no panel shown, reaches the game";
}

}  // namespace
