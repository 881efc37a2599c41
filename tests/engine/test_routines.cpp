// Resumable routines: the first step runs when started, waits end at frames,
// and completions posted from other threads resume the routine on the main
// thread at the frame's fixed drain point.
#include <gtest/gtest.h>

#include <thread>

#include "support/engine_fixture.h"

namespace {

class Routines : public cqtest::EngineTest {};

// The answer is taken by value, so the suspended routine holds its own copy. The engine, steps and
// resumedOn are references, and whoever starts the routine must keep them alive until it ends.
engine::Routine WaitForAnswer(engine::Engine& e, engine::Completion<std::string> answer, std::vector<std::string>& steps,
                              std::thread::id& resumedOn) {
  steps.push_back("asked");
  std::string text = co_await answer;
  // Read after the wait, so this is the thread that resumed the routine, or the starting thread if
  // the wait did not suspend.
  resumedOn = std::this_thread::get_id();
  steps.push_back("got " + text);
  co_await engine::NextFrame{};
  steps.push_back("next frame at " + std::to_string(e.time().frameCount));
}

TEST_F(Routines, CompletionFromAnotherThreadResumesOnTheMainThreadAtTheNextFrame) {
  StartWith([](engine::Scene&) {});
  auto [sender, answer] = engine::MakeCompletion<std::string>(engine->mainQueue());
  std::vector<std::string> steps;
  std::thread::id resumedOn;
  const uint64_t id = engine->routines().Start(WaitForAnswer(*engine, answer, steps, resumedOn));
  EXPECT_EQ(steps, (std::vector<std::string>{"asked"}));

  // The join puts Complete before the checks below, so an unchanged step count shows that the
  // answer is waiting in the queue and not that the worker is late.
  std::thread worker([s = sender] { s.Complete("hello"); });
  worker.join();
  EXPECT_EQ(steps.size(), 1u);  // posted, not yet run: only the frame drains the queue
  Frames(1);
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_EQ(steps.back(), "got hello");
  // Frame 1 delivered the answer and the routine then waited for the next frame, so its last step
  // sees frame count 2. The body returns after that step, which is why the id no longer runs.
  Frames(1);
  EXPECT_EQ(steps.back(), "next frame at 2");
  EXPECT_FALSE(engine->routines().IsRunning(id));
}

TEST_F(Routines, CompletionArrivingBeforeTheWaitDoesNotSuspend) {
  StartWith([](engine::Scene&) {});
  auto [sender, answer] = engine::MakeCompletion<std::string>(engine->mainQueue());
  sender.Complete("early");
  std::vector<std::string> steps;
  std::thread::id resumedOn;
  // No frame runs in this test, so both steps must happen inside Start.
  engine->routines().Start(WaitForAnswer(*engine, answer, steps, resumedOn));
  EXPECT_EQ(steps, (std::vector<std::string>{"asked", "got early"}));
}

class Owner : public engine::ComponentOf<Owner> {
 public:
  static constexpr const char* kTypeName = "Owner";
};

// Counts before it waits, so the count is one more than the waits completed. The loop has no exit:
// the routine ends only from outside, and count must outlive it.
engine::Routine Tick(int& count) {
  for (;;) {
    ++count;
    co_await engine::WaitForSeconds{0.1};
  }
}

TEST_F(Routines, WaitsGameTimeAndEndsWithItsOwner) {
  Owner* owner = nullptr;
  StartWith([&](engine::Scene& s) { owner = &s.CreateObject("O").AddComponent<Owner>(); });
  int count = 0;
  engine->routines().Start(Tick(count), owner);
  Frames(60);  // one second of game time
  // One count at the start and one for each 0.1 s gives 1 + 10 = 11. The lower bound allows the
  // tenth wait to end just after the 60th frame.
  EXPECT_GE(count, 10);
  EXPECT_LE(count, 11);
  scene().Destroy(owner->object());
  Frames(1);
  const int atDestruction = count;
  Frames(30);
  EXPECT_EQ(count, atDestruction);
  EXPECT_EQ(engine->routines().count(), 0u);
}

// Starts a routine of its own as it is destroyed (a farewell animation, say).
class FarewellOwner : public engine::ComponentOf<FarewellOwner> {
 public:
  static constexpr const char* kTypeName = "FarewellOwner";
  int* count = nullptr;
  // Tick's reference is bound to the test's integer and not to this component, so count must be
  // set before the owner is destroyed.
  void OnDestroy() override { engine().routines().Start(Tick(*count), this); }
};

TEST_F(Routines, OneStartedByItsOwnersOnDestroyEndsWithIt) {
  // One owner goes with its object, the other is destroyed alone.
  int withObject = 0, alone = 0;
  FarewellOwner* a = nullptr;
  FarewellOwner* b = nullptr;
  StartWith([&](engine::Scene& s) {
    a = &s.CreateObject("A").AddComponent<FarewellOwner>();
    b = &s.CreateObject("B").AddComponent<FarewellOwner>();
    a->count = &withObject;
    b->count = &alone;
  });
  scene().Destroy(a->object());
  scene().Destroy(*b);
  Frames(1);
  EXPECT_EQ(withObject, 1);  // its first step ran in OnDestroy
  EXPECT_EQ(alone, 1);
  // Half a second is room for about five more ticks, so a routine still running would show in the
  // counts.
  Frames(30);
  EXPECT_EQ(withObject, 1);
  EXPECT_EQ(alone, 1);
  EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(Routines, EndsWhenItsOwnerIsHiddenButNotWhenOnlySwitchedOff) {
  struct Case {
    const char* name;
    void (*act)(Owner&);
    bool runsOn;
  };
  const Case cases[] = {
      {"object hidden", [](Owner& o) { o.object().Hide(); }, false},
      {"parent hidden", [](Owner& o) { o.object().parent()->Hide(); }, false},
      {"component switched off", [](Owner& o) { o.SetEnabled(false); }, true},
  };
  Owner* owner = nullptr;
  // The owner sits on a child object so that its parent can be hidden while the child's own
  // setting is left alone.
  StartWith([&](engine::Scene& s) { owner = &s.CreateObject("P").AddChild("O").AddComponent<Owner>(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int count = 0;
    const uint64_t id = engine->routines().Start(Tick(count), owner);
    Frames(1);
    c.act(*owner);
    Frames(30);
    EXPECT_EQ(engine->routines().IsRunning(id), c.runsOn);
    // The first count comes from Start and a single frame is shorter than the 0.1 s wait, so a
    // count of 1 means the routine never resumed after the act.
    EXPECT_EQ(count > 1, c.runsOn) << count;
    // The switched-off case is still running here and refers to this pass's count, so it must stop
    // before count goes out of scope.
    engine->routines().Stop(id);
    // Each case changes a different one of these three, so all are restored before the next case
    // starts.
    owner->object().parent()->Show();
    owner->object().Show();
    owner->SetEnabled(true);
  }
}

TEST_F(Routines, PostedWorkRunsOnceAtTheNextDrainAlsoAcrossSeveralDrains) {
  StartWith([](engine::Scene&) {});
  engine::MainThreadQueue& queue = engine->mainQueue();
  std::vector<std::string> ran;
  queue.Post([&] {
    ran.push_back("a");
    queue.Post([&] { ran.push_back("posted while draining"); });
  });
  // Joined before the drain, so "b" is queued behind "a". The nested post comes only while "a"
  // runs, and is left for the second drain.
  std::thread([&] { queue.Post([&] { ran.push_back("b"); }); }).join();
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  queue.Drain();
  queue.Post([&] { ran.push_back("c"); });
  Frames(3);  // each frame drains once more
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "posted while draining", "c"}));
}

TEST_F(Routines, CompletionForARoutineThatEndedIsDropped) {
  Owner* owner = nullptr;
  StartWith([&](engine::Scene& s) { owner = &s.CreateObject("O").AddComponent<Owner>(); });
  auto [sender, answer] = engine::MakeCompletion<std::string>(engine->mainQueue());
  std::vector<std::string> steps;
  std::thread::id resumedOn;
  engine->routines().Start(WaitForAnswer(*engine, answer, steps, resumedOn), owner);
  scene().Destroy(owner->object());
  Frames(1);
  // The sender outlives the routine that was waiting. Had the routine been resumed, "got too late"
  // would have joined the steps.
  sender.Complete("too late");
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"asked"}));
}

}  // namespace
