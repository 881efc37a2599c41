// A cuisine's list lays its cards out in two columns exactly when its content
// has room for two cards and the gap between them, in one otherwise, and lays
// them out again when the content's width crosses that line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/question_list.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace {

class QuestionListColumns : public cqtest::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      engine::Object& content = s.CreateObject("Content");
      list_ = &content.AddComponent<app::scene::QuestionList>();
      list_->cardWidth = 980;
      list_->columnGap = 40;
      list_->gap = 24;
      for (int n = 0; n < 3; ++n) {
        engine::Object& card = content.AddChild("Row_" + std::to_string(n));
        card.rect.sizeDelta = {980, n == 0 ? 300.0f : 200.0f};
        list_->cards.push_back(&card);
      }
    });
  }
  void Width(float width) {
    list_->object().rect.sizeDelta.x = width;
    Frames(1);
  }
  engine::Vec2 At(int n) const { return list_->cards[static_cast<size_t>(n)]->rect.anchoredPosition; }

  app::scene::QuestionList* list_ = nullptr;
};

TEST_F(QuestionListColumns, TwoColumnsFromExactlyTwoCardsAndTheirGap) {
  struct Case {
    float width;
    int columns;
  };
  const float two = 2 * 980 + 40;
  const Case cases[] = {{980, 1}, {two - 1, 1}, {two, 2}, {two + 1, 2}, {two - 0.5f, 1}, {3000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Width(c.width);
    EXPECT_EQ(list_->columns(), c.columns);
    if (c.columns == 2) {
      // A pair side by side, starting level, its gap between them; the third under the taller of the two.
      EXPECT_FLOAT_EQ(At(0).x, -(980 + 40) / 2.0f);
      EXPECT_FLOAT_EQ(At(1).x, (980 + 40) / 2.0f);
      EXPECT_FLOAT_EQ(At(0).y, At(1).y);
      EXPECT_FLOAT_EQ(At(2).y, -(300 + 24));
      EXPECT_FLOAT_EQ(list_->object().rect.sizeDelta.y, 300 + 24 + 200 + 24);
    } else {
      for (int n = 0; n < 3; ++n) EXPECT_FLOAT_EQ(At(n).x, 0);
      EXPECT_FLOAT_EQ(At(1).y, -(300 + 24));
      EXPECT_FLOAT_EQ(At(2).y, -(300 + 24 + 200 + 24));
      EXPECT_FLOAT_EQ(list_->object().rect.sizeDelta.y, 300 + 24 + 200 + 24 + 200 + 24);
    }
  }
}

}  // namespace
