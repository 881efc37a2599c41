// A list dragged by the mouse or a finger, from SDL's events to the scroll view: it moves exactly with the
// pointer at any speed and through any pause, and once let go it glides on and slows to a stop, unless the
// pointer was still when it let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/scroll_rect.h"
#include "platform/sdl_events.h"
#include "support/engine_fixture.h"
#include "support/scroll_list.h"

namespace {

enum class Pointer { Mouse, Finger };

class ListDrags : public cqtest::EngineTest {
 protected:
  // Each case on a fresh engine and a fresh pointer, with the list of support/scroll_list.h.
  void Build(float contentHeight) {
    if (built_) {
      engine->Shutdown();
      MakeEngine("English");
    }
    built_ = true;
    translator = {};
    StartWith([this, contentHeight](engine::Scene& s) { scroll = &cqtest::BuildScrollList(s, contentHeight); });
    translator.SetSizes({400, 800}, {400, 800});
    Frames(1);
  }

  void Feed(Uint32 mouseType, Uint32 fingerType, float y) {
    SDL_Event e{};
    if (pointer == Pointer::Mouse) {
      e.type = mouseType;
      if (mouseType == SDL_MOUSEMOTION) {
        e.motion.x = 200;
        e.motion.y = static_cast<Sint32>(y);
        e.motion.state = SDL_BUTTON_LMASK;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 200;
        e.button.y = static_cast<Sint32>(y);
      }
    } else {
      e.type = fingerType;
      e.tfinger.fingerId = 7;
      e.tfinger.x = 0.5f;
      e.tfinger.y = y / 800;
    }
    platform::EngineEventSink sink(*engine);
    translator.Handle(e, sink);
  }
  void Press(float y) { Feed(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, y); }
  void MoveTo(float y) { Feed(SDL_MOUSEMOTION, SDL_FINGERMOTION, y); }
  void Release(float y) { Feed(SDL_MOUSEBUTTONUP, SDL_FINGERUP, y); }

  // The scroll after each of n frames (of 1/60 s, the first of firstSeconds).
  std::vector<float> Trace(int n, float firstSeconds = 1.0f / 60) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      engine->Frame(i == 0 ? firstSeconds : 1.0f / 60);
      out.push_back(scroll->scroll());
    }
    return out;
  }

  Pointer pointer = Pointer::Mouse;
  platform::SdlEventTranslator translator;
  engine::ScrollRect* scroll = nullptr;
  bool built_ = false;
};

struct Pace {
  const char* name;
  int steps;
  float pixels;      // the pointer's move at each step (upwards)
  int movesPerStep;  // motion events the step comes in, all within one frame
  int framesBetween;
  int pauseAfterStep;  // a long stop after this step (0: none)
};

// Steps at several speeds and with pauses: after every step the list has moved exactly as far as the
// pointer, in every frame until the next.
TEST_F(ListDrags, TheListMovesExactlyWithThePointerAtAnySpeed) {
  const Pace paces[] = {
      {"10 px every 120 ms", 8, 10, 1, 7, 0},
      {"4 px every frame", 12, 4, 1, 1, 0},
      {"48 px in one frame's three moves", 4, 48, 3, 1, 0},
      {"5 px every 2 frames", 10, 5, 1, 2, 0},
      {"a second's pause half way", 8, 15, 1, 1, 4},
      {"down the list, with a pause", 6, -20, 2, 3, 3},
  };
  for (Pointer p : {Pointer::Mouse, Pointer::Finger}) {
    for (const Pace& pace : paces) {
      SCOPED_TRACE(std::string(p == Pointer::Mouse ? "mouse, " : "finger, ") + pace.name);
      pointer = p;
      Build(3000);
      scroll->SetScroll(pace.pixels < 0 ? 1000 : 0);
      const float start = scroll->scroll();
      float y = 600;
      Press(y);
      Frames(3);
      for (int step = 1; step <= pace.steps; ++step) {
        for (int m = 1; m <= pace.movesPerStep; ++m) MoveTo(y - pace.pixels * m / pace.movesPerStep);
        y -= pace.pixels;
        const int frames = step == pace.pauseAfterStep ? 60 : pace.framesBetween;
        for (float s : Trace(frames)) ASSERT_NEAR(s - start, pace.pixels * step, 0.01f) << "at step " << step;
      }
      Release(y);
    }
  }
}

// After the last move the pointer lets go at once or after holding still; glides slow down every frame,
// come to rest and stay within the list's ends.
TEST_F(ListDrags, LetGoWhileMovingTheListGlidesOnAndSlowsToAStop) {
  struct LetGo {
    const char* name;
    float pixelsPerFrame;
    int frames;
    int framesStillBeforeRelease;
    bool glides;
    float frameSeconds = 1.0f / 60;  // while the pointer moves and until it lets go
  };
  const LetGo releases[] = {
      {"a flick", 12, 6, 0, true},
      {"a flick let go a frame later", 12, 6, 1, true},
      {"a flick held still before letting go", 12, 6, 12, false},
      {"a slow drag", 2, 20, 0, false},
      {"a flick down the list", -12, 6, 0, true},
      {"a flick in one frame's move", 40, 1, 0, true},
      {"a flick in busy frames of 150 ms, let go in the next", 60, 4, 0, true, 0.15f},
  };
  for (Pointer p : {Pointer::Mouse, Pointer::Finger}) {
    for (const LetGo& r : releases) {
      SCOPED_TRACE(std::string(p == Pointer::Mouse ? "mouse, " : "finger, ") + r.name);
      pointer = p;
      Build(3000);
      scroll->SetScroll(1000);
      float y = 400;
      Press(y);
      Frames(1);
      for (int f = 0; f < r.frames; ++f) {
        y -= r.pixelsPerFrame;
        MoveTo(y);
        engine->Frame(r.frameSeconds);
      }
      for (int f = 0; f < r.framesStillBeforeRelease; ++f) engine->Frame(r.frameSeconds);
      const float atRelease = scroll->scroll();
      ASSERT_NEAR(atRelease - 1000, r.pixelsPerFrame * r.frames, 0.01f);
      Release(y);
      const std::vector<float> after = Trace(240, r.frameSeconds);
      if (!r.glides) {
        for (float s : after) ASSERT_EQ(s, atRelease);
          continue;
      }
      const float direction = r.pixelsPerFrame > 0 ? 1 : -1;
      float step = (after[0] - atRelease) * direction;
      EXPECT_GT(step, 0) << "the list goes on in the drag's direction";
      EXPECT_LT(step, std::abs(r.pixelsPerFrame) * 1.5f) << "not faster than the pointer went";
      for (size_t i = 1; i < 60; ++i) {
        const float next = (after[i] - after[i - 1]) * direction;
        ASSERT_LE(next, step) << "frame " << i << " after the release: it slows down";
        ASSERT_GE(next, 0) << "frame " << i << ": it does not turn back";
        step = next;
      }
      EXPECT_GT((after.back() - atRelease) * direction, 2 * std::abs(r.pixelsPerFrame)) << "it glides some way";
      EXPECT_EQ(after.back(), after[after.size() - 2]) << "and comes to rest";
    }
  }
}

TEST_F(ListDrags, AGlideStopsWhereItIsTouchedAndAtTheListsEnd) {
  for (Pointer p : {Pointer::Mouse, Pointer::Finger}) {
    SCOPED_TRACE(p == Pointer::Mouse ? "mouse" : "finger");
    pointer = p;
    Build(1000);  // 600 units to scroll
    float y = 500;
    Press(y);
    for (int f = 0; f < 5; ++f) {
      MoveTo(y -= 12);
      Frames(1);
    }
    Release(y);
    Frames(10);
    const float gliding = scroll->scroll();
    EXPECT_GT(gliding, 60);
    Press(300);  // a finger on the list again holds it where it is
    for (float s : Trace(30)) ASSERT_EQ(s, gliding);
    Release(300);  // a tap: no glide
    for (float s : Trace(30)) ASSERT_EQ(s, gliding);

    y = 590;
    Press(y);
    for (int f = 0; f < 5; ++f) {
      MoveTo(y -= 60);  // 3600 units a second: it would glide further than the list goes
      Frames(1);
    }
    Release(y);
    const std::vector<float> after = Trace(120);
    EXPECT_EQ(after.back(), scroll->maxScroll()) << "it stops at the last row";
    for (float s : after) ASSERT_LE(s, scroll->maxScroll());
  }
}

}  // namespace
