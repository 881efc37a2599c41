// Both kinds of drop-down: an open list takes the next tap outside it and
// closes, so the tap doesn't reach the button underneath.
#include <gtest/gtest.h>

#include "engine/text/rich_text_dropdown.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "support/engine_fixture.h"

namespace {

template <class DropdownT>
class DropdownKinds : public cqtest::EngineTest {};

using Kinds = ::testing::Types<engine::Dropdown, engine::RichTextDropdown>;
TYPED_TEST_SUITE(DropdownKinds, Kinds);

TYPED_TEST(DropdownKinds, OpenListClosesOnATapOutsideWhichGoesNoFurther) {
  TypeParam* drop = nullptr;
  int clicks = 0;
  this->StartWith([&](engine::Scene& s) {
    auto& chooser = s.CreateObject("Chooser");
    chooser.rect.anchoredPosition = {270, 700};
    chooser.rect.sizeDelta = {200, 50};
    drop = &chooser.template AddComponent<TypeParam>();
    drop->options = {"English", "Türkçe"};
    auto& other = s.CreateObject("Button");
    other.rect.anchoredPosition = {270, 200};
    other.rect.sizeDelta = {200, 100};
    other.AddComponent<engine::Image>();
    other.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  });
  auto tap = [&](float x, float y) {
    this->engine->QueueTap({x, y});
    this->Frames(1);
  };
  tap(270, 960 - 700);  // opens the list
  ASSERT_TRUE(drop->expanded());
  EXPECT_EQ(this->scene().modal(), drop);
  tap(270, 960 - 200);  // on the button: only closes the list
  EXPECT_FALSE(drop->expanded());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(this->scene().modal(), nullptr);
  tap(270, 960 - 200);
  EXPECT_EQ(clicks, 1);

  tap(270, 960 - 700);
  drop->object().Hide();  // a hidden list lets go of the taps
  EXPECT_EQ(this->scene().modal(), nullptr);
  tap(270, 960 - 200);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
