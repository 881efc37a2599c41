// The driver's where and wait commands on a small scene, in process: where prints an object's box on screen
// through the platform's mapping to its own coordinates; wait plays frames until a state holds or its time
// is up, and finds its object again every frame (it may be replaced meanwhile).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "support/run_game.h"
#include "support/scene_driver.h"

namespace {

// Runs a step of the test's choosing on a given frame of its Updates.
class OnFrame : public engine::ComponentOf<OnFrame> {
 public:
  static constexpr const char* kTypeName = "OnFrame";
  int frame = 0;
  std::function<void(int)> step;
  void Update() override {
    if (step) step(++frame);
  }
};

class DriverWhereWait : public cqtest::SceneDriverTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      auto box = [&](const char* name, engine::Vec2 at, engine::Vec2 size) -> engine::Object& {
        auto& o = s.CreateObject(name);
        o.rect.anchoredPosition = at;
        o.rect.sizeDelta = size;
        o.AddComponent<engine::Image>();
        return o;
      };
      box("Play", {100, 100}, {100, 60}).AddComponent<engine::Button>();
      box("Turned", {300, 100}, {100, 60}).localEulerAngles = {0, 0, 90};
      box("Grown", {100, 400}, {100, 60}).localScale = {2, 2, 1};
      box("Later", {300, 500}, {80, 40}).Hide();
      greyed = &box("Greyed", {300, 300}, {80, 40}).AddComponent<engine::Button>();
      greyed->interactable = false;
      box("Replaced", {200, 200}, {10, 10});
      clock = &s.CreateObject("Clock").AddComponent<OnFrame>();
    });
    Frames(1);
  }

  engine::Vec2 ToOutput(engine::Vec2 p) override { return output ? output(p) : p; }

  std::function<engine::Vec2(engine::Vec2)> output;
  engine::Button* greyed = nullptr;
  OnFrame* clock = nullptr;
};

TEST_F(DriverWhereWait, WherePrintsTheBoxOnScreenInTheOutputsCoordinates) {
  // The middles are placed from the bottom left corner of the 540 x 960 screen (Play's is 100 right, 100 up).
  const struct {
    const char* script;
    int status;
    const char* printed;
  } cases[] = {
      {"where Play", 0, "50 830 100 60\n"},
      {"where Turned", 0, "270 810 60 100\n"},  // the box around it
      {"where Grown", 0, "0 500 200 120\n"},
      {"where Later", 0, "line 1: where Later: it is inactive, not on screen\n"},
      {"where Nowhere", 2, "line 1: Nowhere names no object\n"},
      {"where", 2, "line 1: syntax error in \"where\"; expected where NAME\n"},
      {"where Play Grown", 2, "line 1: syntax error in \"where Play Grown\"; expected where NAME\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    int status = -1;
    EXPECT_EQ(Run(c.script, &status), c.printed);
    EXPECT_EQ(status, c.status);
  }
  int status0 = -1;

  // A tap in the window at the middle of the box lands on the object.
  int clicks = 0;
  scene().FindAll("Play")[0]->GetComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  std::istringstream box(Run("where Play", &status0));
  float x = 0, y = 0, w = 0, h = 0;
  box >> x >> y >> w >> h;
  engine().QueueTap({x + w / 2, y + h / 2});
  Frames(1);
  EXPECT_EQ(clicks, 1);

  // A page that shows the game at half size, 10 pixels in from its left and 20 down.
  output = [](engine::Vec2 p) { return engine::Vec2{p.x / 2 + 10, p.y / 2 + 20}; };
  int status = -1;
  EXPECT_EQ(Run("where Play\nwhere Turned", &status), "35 435 50 30\n145 425 30 50\n");
  // A mapping that turns the axes over still gives a box from its top left corner.
  output = [](engine::Vec2 p) { return engine::Vec2{540 - p.x, 960 - p.y}; };
  EXPECT_EQ(Run("where Play", &status), "390 70 100 60\n");
}

TEST_F(DriverWhereWait, WaitPlaysFramesUntilTheStateHoldsOrItsTimeIsUp) {
  clock->step = [this](int frame) {
    if (frame == 30) scene().FindAll("Later")[0]->Show();
    if (frame == 45) greyed->interactable = true;
  };
  const long start = engine().time().frameCount;
  int status = -1;
  // Holding already: no frame is played.
  EXPECT_EQ(Run("wait Play active", &status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(engine().time().frameCount, start);
  // Shown in the 30th frame's Update: the wait ends with that frame.
  EXPECT_EQ(Run("wait Later active 2", &status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(engine().time().frameCount, start + 30);
  EXPECT_EQ(Run("wait Greyed interactable", &status), "");
  EXPECT_EQ(engine().time().frameCount, start + 45);

  // Not within the time: fails as expect does, after that many frames of game time.
  EXPECT_EQ(Run("wait Play inactive 0.5\nframes 1", &status),
            "line 1: wait Play inactive failed after 0.5 s: found active\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(engine().time().frameCount, start + 45 + 30);
  // Ten seconds unless told.
  EXPECT_EQ(Run("wait Later inactive", &status), "line 1: wait Later inactive failed after 10 s: found active\n");
  EXPECT_EQ(engine().time().frameCount, start + 45 + 30 + 600);
  // A button greyed out or hidden is not interactable; an object without one never is.
  greyed->interactable = false;
  EXPECT_EQ(Run("wait Greyed interactable 0", &status), "line 1: wait Greyed interactable failed after 0 s: found not-interactable\n");
  scene().FindAll("Play")[0]->Hide();
  EXPECT_EQ(Run("wait Play interactable 0", &status), "line 1: wait Play interactable failed after 0 s: found inactive\n");
  EXPECT_EQ(Run("wait Turned interactable 0", &status), "line 1: wait Turned interactable failed after 0 s: found no button\n");
}

TEST_F(DriverWhereWait, WaitFindsItsObjectAgainEveryFrame) {
  // Removed in the 5th frame and made again, shown, in the 10th (as a scene load replaces every object).
  clock->step = [this](int frame) {
    if (frame == 5) scene().Destroy(*scene().FindAll("Replaced")[0]);
    if (frame == 10) scene().CreateObject("Replaced").Hide();
    if (frame == 20) scene().FindAll("Replaced")[0]->Show();
  };
  int status = -1;
  EXPECT_EQ(Run("wait Replaced inactive 0.1", &status),
            "line 1: wait Replaced inactive failed after 0.1 s: found it names no object\n");
  EXPECT_EQ(status, 1);
  // Its name must name one object when the wait begins, as every NAME must.
  EXPECT_EQ(Run("wait Replaced active", &status), "line 1: Replaced names no object\n");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Run("frames 5\nwait Replaced active", &status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(clock->frame, 20);
}

TEST_F(DriverWhereWait, WaitRefusesWhatItCannotWaitFor) {
  const struct {
    const char* script;
    const char* printed;
  } cases[] = {
      {"wait Nowhere active", "line 1: Nowhere names no object\n"},
      {"wait Play", "line 1: syntax error in \"wait Play\"; expected wait NAME active|inactive|interactable [SECONDS] "
                    "(SECONDS from 0 to 1.53e+17)\n"},
      {"wait Play asleep", "line 1: syntax error"},
      {"wait Play not-interactable", "line 1: syntax error"},
      {"wait Play active soon", "line 1: syntax error"},
      {"wait Play active -1", "line 1: syntax error"},
      {"wait Play active 1 2", "line 1: syntax error"},
      {"wait Play active 1e18", "line 1: syntax error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    int status = -1;
    EXPECT_EQ(Run(c.script, &status).rfind(c.printed, 0), 0u);
    EXPECT_EQ(status, 2);
  }
}

// The game itself, headless: its screen in the window's pixels (the same as the game's headless), and waits
// counted in game time.
TEST(DriverWhereWaitGame, TheGameBoxesItsScreensAndWaitsForThem) {
  cqtest::TempDir dir;
  const auto run = cqtest::RunGame({"--headless", "--data-dir", dir.path(), "--screen", "720x1280", "--script", "-"},
                                   "frames 2\nwhere StartMenu\ntap Button_Play\nwait MainMenu active 1\n"
                                   "wait MainMenu inactive 0.5\n");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "0 0 720 1280\nline 5: wait MainMenu inactive failed after 0.5 s: found active\n");
}

}  // namespace
