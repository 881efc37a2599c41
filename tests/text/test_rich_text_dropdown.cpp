// The rich-text drop-down as a player uses it: a tap opens the list below it,
// a tap on an option picks it, a tap on the drop-down itself closes it.
#include <gtest/gtest.h>

#include "engine/text/rich_text_dropdown.h"
#include "support/engine_fixture.h"

namespace {

class RichTextDropdownTest : public cqtest::EngineTest {
 protected:
  // 200 x 50 in the middle of the 540 x 960 screen: rows of 50 open below it.
  engine::RichTextDropdown& Add() {
    auto& o = scene().CreateObject("Chooser");
    o.rect.anchoredPosition = {270, 480};
    o.rect.sizeDelta = {200, 50};
    auto& d = o.AddComponent<engine::RichTextDropdown>();
    d.options = {"English", "<b>Türkçe</b>", "Deutsch"};
    d.fontSize = 20;
    d.onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    return d;
  }
  void Tap(float x, float y) {
    engine->QueueTap({x, y});
    Frames(1);
  }
  size_t DrawnVertices() {
    engine::DrawList list;
    scene().Draw(list);
    return list.vertices.size();
  }
  std::vector<int> changes;
};

TEST_F(RichTextDropdownTest, TapOpensTheListAndATapOnAnOptionPicksIt) {
  auto& d = Add();
  const size_t closed = DrawnVertices();
  Tap(270, 480);
  EXPECT_TRUE(d.expanded());
  EXPECT_GT(DrawnVertices(), closed + 3 * 4 + 4 * 6);  // three rows with their texts
  Tap(270, 480 + 25 + 50 + 25);                         // the second row
  EXPECT_FALSE(d.expanded());
  EXPECT_EQ(d.value(), 1);
  EXPECT_EQ(changes, std::vector<int>{1});
  ASSERT_NE(d.shownText(), nullptr);
  EXPECT_EQ(*d.shownText(), "<b>Türkçe</b>");
  EXPECT_EQ(DrawnVertices(), closed - 7 * 4 + 6 * 4);  // the caption: "Türkçe" instead of "English"

  Tap(270, 480);
  Tap(270, 480 + 25 + 50 + 25);  // the shown option again: no change
  Tap(270, 480);
  Tap(270, 480);  // the drop-down itself while open: closes it
  EXPECT_FALSE(d.expanded());
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(RichTextDropdownTest, ValueStaysWithinTheOptions) {
  auto& d = Add();
  d.SetValueWithoutNotify(7);
  EXPECT_EQ(d.value(), 2);
  d.SetValueWithoutNotify(-3);
  EXPECT_EQ(d.value(), 0);
  EXPECT_FALSE(d.ChooseOption(3));
  EXPECT_TRUE(d.ChooseOption(2));
  EXPECT_EQ(changes, std::vector<int>{2});
  d.options.clear();
  EXPECT_EQ(d.shownText(), nullptr);
  EXPECT_EQ(DrawnVertices(), 4u + 3u);  // the box and the arrow
}

}  // namespace
