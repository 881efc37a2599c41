// A list longer than its view scrolls with a drag that starts on any of its
// rows, and stops at its ends.
#include <gtest/gtest.h>

#include "engine/widgets/scroll_rect.h"
#include "support/engine_fixture.h"
#include "support/scroll_list.h"

namespace {

class Scrolling : public cqtest::EngineTest {
 protected:
  // Ten rows of 100: 1000 units of content.
  void SetUp() override {
    StartWith([this](engine::Scene& s) { scroll = &cqtest::BuildScrollList(s, 1000); });
    Frames(1);
  }
  // A drag from one pixel to another over a few frames, held still and let go, as the platform reports it.
  void DragUp(float fromY, float pixels) {
    for (int step = 1; step <= 4; ++step) {
      engine->QueueDrag({200, fromY}, {200, fromY - pixels * step / 4});
      Frames(1);
    }
    Frames(10);
    engine->QueueRelease({200, fromY}, {200, fromY - pixels}, true);
    Frames(2);
  }
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(Scrolling, ADragOnARowMovesTheListAndItStopsAtItsEnds) {
  EXPECT_EQ(scroll->maxScroll(), 600);
  DragUp(300, 150);  // starts on a row: the row's button doesn't take drags, the view does
  EXPECT_NEAR(scroll->scroll(), 150, 1e-3);
  DragUp(300, 150);  // a second drag goes on from there
  EXPECT_NEAR(scroll->scroll(), 300, 1e-3);
  DragUp(300, 2000);
  EXPECT_NEAR(scroll->scroll(), 600, 1e-3) << "not past the last row";
  DragUp(300, -5000);
  EXPECT_NEAR(scroll->scroll(), 0, 1e-3) << "not above the first row";
}

TEST_F(Scrolling, TheMouseWheelOverTheListMovesItANotchAtATime) {
  engine->QueueScroll({200, 300}, -2);  // turned towards the player: further down the list
  Frames(1);
  EXPECT_NEAR(scroll->scroll(), 240, 1e-3);
  engine->QueueScroll({200, 300}, 0.5f);  // a touchpad's half notch
  Frames(1);
  EXPECT_NEAR(scroll->scroll(), 180, 1e-3);
  engine->QueueScroll({200, 300}, 10);
  Frames(1);
  EXPECT_EQ(scroll->scroll(), 0);
  engine->QueueScroll({20, 20}, -2);  // beside the list: nothing
  Frames(1);
  EXPECT_EQ(scroll->scroll(), 0);
}

TEST_F(Scrolling, AListThatFitsDoesNotMove) {
  scroll->content->rect.sizeDelta = {0, 300};
  DragUp(300, 100);
  EXPECT_EQ(scroll->scroll(), 0);
}

}  // namespace
