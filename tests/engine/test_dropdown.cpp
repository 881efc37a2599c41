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

TYPED_TEST(DropdownKinds, OpenListIsDrawnAndTappedAboveWhatComesAfterIt) {
  TypeParam* drop = nullptr;
  int coverClicks = 0;
  this->StartWith([&](engine::Scene& s) {
    auto& chooser = s.CreateObject("Chooser");
    chooser.rect.anchoredPosition = {270, 700};
    chooser.rect.sizeDelta = {200, 50};
    drop = &chooser.template AddComponent<TypeParam>();
    drop->options = {"English", "Türkçe"};
    // Drawn after the chooser, right where its list opens.
    auto& cover = s.CreateObject("Cover");
    cover.rect.anchoredPosition = {270, 625};
    cover.rect.sizeDelta = {300, 100};
    cover.AddComponent<engine::Image>();
    cover.AddComponent<engine::Button>().onClick.AddListener([&] { ++coverClicks; });
  });
  this->engine->QueueTap({270, 960 - 700});
  this->Frames(1);
  ASSERT_TRUE(drop->expanded());
  engine::DrawList list;
  this->scene().Draw(list);
  // The last thing drawn is the list's second row, below the cover's quad.
  const engine::Vertex& last = list.vertices.back();
  // Rows of 50 open below the box (675..725 up from the bottom): the second spans 575..625.
  EXPECT_GT(last.position.y, 960 - 625 - 1);
  EXPECT_LT(last.position.y, 960 - 575 + 1);
  this->engine->QueueTap({270, 960 - 600});  // the second row, over the cover
  this->Frames(1);
  EXPECT_EQ(drop->value(), 1);
  EXPECT_EQ(coverClicks, 0);
}

}  // namespace
