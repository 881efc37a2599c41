// What a frame loop needs to wait while nothing moves: when the engine next
// has work of its own (routines waiting for time or for the next frame, work
// posted by other threads, which also wakes the loop), whether something
// changes by itself (a playing timeline), and how the window's loop turns
// that into the wait after a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "app/frame_pacing.h"
#include "engine/timeline.h"
#include "support/engine_fixture.h"

namespace {

class Pacing : public cqtest::EngineTest {};

engine::Routine WaitThenNextFrame(double seconds, int& steps) {
  co_await engine::WaitForSeconds{seconds};
  ++steps;
  co_await engine::NextFrame{};
  ++steps;
}

TEST_F(Pacing, TheNextWorkIsTheEarliestRoutineWaitOrAPostedJob) {
  StartWith([](engine::Scene&) {});
  Frames(1);
  EXPECT_TRUE(std::isinf(engine->SecondsToNextWork())) << "nothing waits";

  int steps = 0;
  engine->routines().Start(WaitThenNextFrame(2.0, steps));
  engine->routines().Start(WaitThenNextFrame(5.0, steps));
  EXPECT_NEAR(engine->SecondsToNextWork(), 2.0, 1e-3);
  Frames(60);  // a second of game time
  EXPECT_NEAR(engine->SecondsToNextWork(), 1.0, 0.02);
  Frames(61);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(engine->SecondsToNextWork(), 0) << "a routine waits for the next frame";
  Frames(1);
  EXPECT_EQ(steps, 2);
  EXPECT_NEAR(engine->SecondsToNextWork(), 3.0 - 1.0 / 60, 0.02);

  std::atomic<int> wakes = 0;
  engine->mainQueue().SetWaker([&] { ++wakes; });
  std::thread([&] { engine->mainQueue().Post([] {}); }).join();
  EXPECT_EQ(wakes, 1) << "a post from another thread wakes the waiting loop";
  EXPECT_EQ(engine->SecondsToNextWork(), 0) << "posted work runs in the next frame";
  Frames(1);
  EXPECT_GT(engine->SecondsToNextWork(), 1.0);
  engine->mainQueue().SetWaker(nullptr);
}

TEST_F(Pacing, APlayingTimelineKeepsTheGameAwakeUntilItEnds) {
  engine::TimelinePlayer* player = nullptr;
  StartWith([&](engine::Scene& scene) {
    player = &scene.CreateObject("Title").AddComponent<engine::TimelinePlayer>();
    player->timeline.duration = 0.5f;  // a call at its end, nothing moving before it
  });
  Frames(1);
  EXPECT_FALSE(engine->stayingAwake());
  player->Play();
  Frames(1);
  EXPECT_TRUE(engine->stayingAwake());
  Frames(40);
  EXPECT_FALSE(player->playing());
  Frames(1);
  EXPECT_FALSE(engine->stayingAwake());
}

TEST(FramePacer, WaitsOnlyWhenNothingOnScreenMovesAndNothingIsDue) {
  constexpr double kFrame = app::FramePacer::kFrame;
  constexpr double inf = INFINITY;
  struct Case {
    const char* what;
    app::FrameFacts facts;
    int stillFramesBefore;  // frames drawn the same just before
    double wait;
  };
  const Case cases[] = {
      {"the picture changes", {true, true, false, inf}, 10, kFrame},
      {"still for a moment only", {true, false, false, inf}, 1, kFrame},
      {"still: the longest wait", {true, false, false, inf}, 3, app::FramePacer::kLongestStillWait},
      {"still: until a routine's time", {true, false, false, 0.2}, 3, 0.2},
      {"still, work due now", {true, false, false, 0}, 3, kFrame},
      {"still, a timeline plays", {true, false, true, inf}, 3, kFrame},
      {"minimised, animating unseen", {false, true, true, inf}, 0, app::FramePacer::kLongestHiddenWait},
      {"minimised, a routine soon", {false, false, false, 0.05}, 0, 0.05},
  };
  for (const Case& c : cases) {
    app::FramePacer pacer;
    app::FrameFacts still{true, false, false, inf};
    for (int i = 0; i < c.stillFramesBefore; ++i) pacer.Next(still);
    EXPECT_NEAR(pacer.Next(c.facts), c.wait, 1e-9) << c.what;
  }
}

}  // namespace
