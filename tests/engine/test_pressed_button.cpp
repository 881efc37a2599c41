// A button held down under the pointer is drawn darker until the pointer lets go.
#include <gtest/gtest.h>

#include "engine/draw_list.h"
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
