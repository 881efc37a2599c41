// The window platform, each case in a forked child because SDL's video state
// and the signal handlers are process-wide: no display at all (one error line
// that points at --headless), and SDL's "dummy" video driver, which opens a
// window nobody sees, for events, drawing, screenshots and quit signals. The
// game binary's test under Xvfb covers a real X window (tests/app/).
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"
#include "platform/sdl_renderer.h"
#include "platform_test_support.h"

namespace {

using cqplatformtest::CapturedLog;
using cqplatformtest::Close;
using cqplatformtest::Picture;
using cqplatformtest::RunInChild;
using cqplatformtest::TempDir;
using engine::LogLevel;

// No X11 display, and no Wayland one: XDG_RUNTIME_DIR points at an empty
// folder (when it is unset, libwayland complains on stderr).
void ForgetDisplays(const TempDir& runtime) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER"}) unsetenv(name);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
}

// SIGINT and SIGTERM as a terminal leaves them: default action, not blocked.
// (A shell starts background jobs with SIGINT ignored, which the platform
// respects; the tests should not depend on how they were started.)
void DefaultSignals() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

platform::PlatformConfig Config() {
  platform::PlatformConfig config;
  config.assetsPath = CQ_ASSETS_DIR;
  config.audio = false;
  return config;
}

TEST(WindowPlatform, WithoutADisplayLogsOneLineThatPointsAtHeadless) {
  if (access("/dev/dri/card0", R_OK | W_OK) == 0)
    GTEST_SKIP() << "a KMS display device is usable here: SDL could open a window on it";
  const int status = RunInChild([] {
    TempDir runtime;
    ForgetDisplays(runtime);
    CapturedLog log;
    const int rc = [&] {
      auto p = platform::CreateWindowPlatform(Config(), log.log);
      CQ_CHILD_CHECK(!p, 2);
      CQ_CHILD_CHECK(log.lines.size() == 1, 3);
      CQ_CHILD_CHECK(log.lines[0].level == LogLevel::Error, 4);
      CQ_CHILD_CHECK(log.lines[0].text.find("--headless") != std::string::npos, 5);
      CQ_CHILD_CHECK(log.lines[0].text.find("No display") != std::string::npos, 6);
      CQ_CHILD_CHECK(SDL_WasInit(SDL_INIT_EVERYTHING) == 0, 7);
      // Asking again gives the same single line.
      CQ_CHILD_CHECK(!platform::CreateWindowPlatform(Config(), log.log), 8);
      CQ_CHILD_CHECK(log.lines.size() == 2, 9);
      return 0;
    }();
    if (rc) std::fputs(log.All().c_str(), stderr);
    return rc;
  });
  EXPECT_EQ(status, 0);
}

// A window on SDL's dummy video driver; the body returns 0 when all went well.
// before runs in the child just ahead of opening the window.
int WithDummyWindow(const std::function<int(platform::Platform&, engine::Engine&, CapturedLog&)>& body,
                    const std::function<void()>& before = [] {}) {
  return RunInChild([&] {
    TempDir runtime;
    ForgetDisplays(runtime);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DefaultSignals();
    before();
    TempDir data;
    engine::EngineConfig ec;
    ec.dataPath = data.path();
    engine::Engine engine(ec);
    CapturedLog log;
    auto p = platform::CreateWindowPlatform(Config(), log.log);
    if (!p) {
      std::fputs(log.All().c_str(), stderr);
      return 77;  // no dummy driver in this SDL
    }
    engine.SetGraphics(&p->graphics());
    engine.SetAudioDevice(&p->audio());
    const int status = body(*p, engine, log);
    engine.SetGraphics(nullptr);
    engine.SetAudioDevice(nullptr);
    if (status) std::fputs(log.All().c_str(), stderr);
    return status;
  });
}

#define EXPECT_CHILD_PASSES(status)                                          \
  do {                                                                       \
    const int s_ = (status);                                                 \
    if (s_ == 77) GTEST_SKIP() << "SDL has no dummy video driver here";      \
    EXPECT_EQ(s_, 0);                                                        \
  } while (0)

TEST(WindowPlatform, OpensAWindowThatDrawsAndTakesScreenshots) {
  EXPECT_CHILD_PASSES(WithDummyWindow([](platform::Platform& p, engine::Engine&, CapturedLog& log) {
    CQ_CHILD_CHECK(!p.headless(), 2);
    CQ_CHILD_CHECK(p.screenSize() == (engine::Vec2{540, 960}), 3);
    CQ_CHILD_CHECK(log.Count(LogLevel::Error) == 0 && log.Count(LogLevel::Warning) == 0, 4);
    engine::DrawList list;
    list.clearColor = engine::Color::Rgb(0x336699);
    cqplatformtest::AddQuad(list, 100, 100, 200, 200, engine::Color::Rgb(0xffcc00));
    engine::Font& f = p.graphics().GetFont({"default", 30, false, false});
    const engine::Glyph& g = f.GetGlyph(U'Ğ');
    cqplatformtest::AddQuad(list, 300, 300, 300 + g.x1 - g.x0, 300 + g.y1 - g.y0, engine::Color{}, f.atlas(), -1,
                            g.uv0, g.uv1);
    p.Present(list);
    TempDir dir;
    CQ_CHILD_CHECK(p.Screenshot(list, dir / "window.png"), 5);
    Picture pic(dir / "window.png");
    CQ_CHILD_CHECK(pic.ok() && pic.width() == 540 && pic.height() == 960, 6);
    CQ_CHILD_CHECK(Close(pic.At(10, 10), 0x33, 0x66, 0x99), 7);
    CQ_CHILD_CHECK(Close(pic.At(150, 150), 0xff, 0xcc, 0x00), 8);
    p.Present(list);
    return 0;
  }));
}

TEST(WindowPlatform, HandsEventsToTheEngineAndQuitsOnSdlQuit) {
  EXPECT_CHILD_PASSES(WithDummyWindow([](platform::Platform& p, engine::Engine& engine, CapturedLog&) {
    CQ_CHILD_CHECK(p.PollEvents(engine), 2);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    CQ_CHILD_CHECK(SDL_PushEvent(&key) == 1, 3);
    CQ_CHILD_CHECK(p.PollEvents(engine), 4);
    engine.Frame(1.0f / 60);
    CQ_CHILD_CHECK(engine.input().GetKeyDown(engine::Key::Escape), 5);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    CQ_CHILD_CHECK(SDL_PushEvent(&quit) == 1, 6);
    CQ_CHILD_CHECK(!p.PollEvents(engine), 7);
    CQ_CHILD_CHECK(engine.quitRequested(), 8);
    CQ_CHILD_CHECK(!p.PollEvents(engine), 9);
    return 0;
  }));
}

// The platform's window (it keeps the handle to itself).
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

class Counter : public engine::ComponentOf<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  int taps = 0;
  bool IsRaycastTarget() const override { return true; }
  bool OnPointerClick(engine::Vec2) override { return ++taps > 0; }
};

TEST(WindowPlatform, TheClickThatBringsTheWindowForwardAlsoActs) {
  EXPECT_CHILD_PASSES(WithDummyWindow([](platform::Platform& p, engine::Engine& engine, CapturedLog&) {
    // SDL must not swallow the click that focuses the window.
    CQ_CHILD_CHECK(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE), 2);
    Counter* counter = nullptr;
    engine.scene().SetBuildScenes({[&](engine::Scene& s) {
      auto& o = s.CreateObject("Whole screen");
      o.rect.anchoredPosition = {270, 480};
      o.rect.sizeDelta = {540, 960};
      counter = &o.AddComponent<Counter>();
    }});
    engine.Start(0);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    for (SDL_Event* e : {&focus, &press, &release}) CQ_CHILD_CHECK(SDL_PushEvent(e) == 1, 3);
    CQ_CHILD_CHECK(p.PollEvents(engine), 4);
    engine.Frame(1.0f / 60);
    CQ_CHILD_CHECK(counter->taps == 1, 5);
    engine.Shutdown();
    return 0;
  }));
}

TEST(WindowPlatform, DrawsNothingWhileTheWindowIsHidden) {
  EXPECT_CHILD_PASSES(WithDummyWindow([](platform::Platform& p, engine::Engine&, CapturedLog&) {
    SDL_Window* window = TheWindow();
    CQ_CHILD_CHECK(window && SDL_GetRenderer(window), 2);
    auto shownColour = [&] {
      platform::sdl::SurfacePtr pixels = platform::ReadPixels(SDL_GetRenderer(window));
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(static_cast<const Uint32*>(pixels->pixels)[0], pixels->format, &r, &g, &b);
      return (r << 16) | (g << 8) | b;
    };
    engine::DrawList red, blue;
    red.clearColor = engine::Color::Rgb(0xCC0000);
    blue.clearColor = engine::Color::Rgb(0x0000CC);
    CQ_CHILD_CHECK(p.shown(), 3);
    p.Present(red);
    CQ_CHILD_CHECK(shownColour() == 0xCC0000, 4);
    SDL_HideWindow(window);
    CQ_CHILD_CHECK(!p.shown(), 5);
    p.Present(blue);
    CQ_CHILD_CHECK(shownColour() == 0xCC0000, 6);
    SDL_ShowWindow(window);
    CQ_CHILD_CHECK(p.shown(), 7);
    p.Present(blue);
    CQ_CHILD_CHECK(shownColour() == 0x0000CC, 8);
    return 0;
  }));
}

int QuitsOn(int sig) {
  return WithDummyWindow(
      [sig](platform::Platform& p, engine::Engine& engine, CapturedLog&) {
        CQ_CHILD_CHECK(p.PollEvents(engine), 2);
        raise(sig);  // the process lives on: SDL's handler only takes note
        CQ_CHILD_CHECK(!p.PollEvents(engine), 3);
        CQ_CHILD_CHECK(engine.quitRequested(), 4);
        return 0;
      });
}

TEST(WindowPlatform, SigtermAndSigintEndTheRunThroughPollEvents) {
  EXPECT_CHILD_PASSES(QuitsOn(SIGTERM));
  EXPECT_CHILD_PASSES(QuitsOn(SIGINT));
}

TEST(WindowPlatform, AnIgnoredSignalStaysIgnored) {
  EXPECT_CHILD_PASSES(WithDummyWindow(
      [](platform::Platform& p, engine::Engine& engine, CapturedLog&) {
        struct sigaction action {};
        sigaction(SIGINT, nullptr, &action);
        CQ_CHILD_CHECK(action.sa_handler == SIG_IGN, 3);
        raise(SIGINT);
        CQ_CHILD_CHECK(p.PollEvents(engine), 4);
        raise(SIGTERM);
        CQ_CHILD_CHECK(!p.PollEvents(engine), 5);
        return 0;
      },
      [] { signal(SIGINT, SIG_IGN); }));  // as nohup, or a shell's background job
}

TEST(WindowPlatform, CanBeOpenedAgainAndLeavesSdlAsItWas) {
  const int status = RunInChild([] {
    TempDir runtime;
    ForgetDisplays(runtime);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DefaultSignals();
    for (int i = 0; i < 3; ++i) {
      CapturedLog log;
      auto p = platform::CreateWindowPlatform(Config(), log.log);
      if (!p) return 77;
      engine::DrawList list;
      p->Present(list);
    }
    CQ_CHILD_CHECK(SDL_WasInit(SDL_INIT_EVERYTHING) == 0, 2);
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    CQ_CHILD_CHECK(term.sa_handler == SIG_DFL, 3);
    return 0;
  });
  EXPECT_CHILD_PASSES(status);
}

}  // namespace

namespace {

// The OpenGL probe is a program of its own, started afresh: here a stand-in that answers "an OpenGL on the
// CPU" and notes how it was started. The window takes its answer (the software renderer, and the OpenGL's
// name in the log), and the probe inherits none of the signals the game blocks or ignores, so a quit signal
// would end it as any program.
TEST(WindowPlatform, TheOpenGlProbeIsAFreshProcessWhoseAnswerTheWindowTakes) {
  TempDir dir;
  const std::string probe = dir / "probe.sh", notes = dir / "notes";
  {
    std::FILE* script = std::fopen(probe.c_str(), "w");
    ASSERT_TRUE(script);
    std::fprintf(script, "#!/bin/sh\necho \"$1 $2\" > '%s'\ngrep -E '^Sig(Blk|Ign):' /proc/self/status >> '%s'\n"
                         "printf 'cpu Stand-in GL'\n",
                 notes.c_str(), notes.c_str());
    std::fclose(script);
  }
  ASSERT_EQ(chmod(probe.c_str(), 0755), 0);
  const int status = RunInChild([&] {
    TempDir runtime;
    ForgetDisplays(runtime);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // As the game runs: its quit signals blocked (read from a signalfd), SIGPIPE ignored.
    sigset_t quit;
    sigemptyset(&quit);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&quit, s);
    sigprocmask(SIG_BLOCK, &quit, nullptr);
    signal(SIGPIPE, SIG_IGN);
    CapturedLog log;
    platform::PlatformConfig config = Config();
    config.openGlProbe = {probe, "--asked"};
    auto p = platform::CreateWindowPlatform(config, log.log);
    if (!p) return 77;
    const bool told = log.Any(LogLevel::Info, "renderer software (OpenGL here is Stand-in GL, on the CPU)");
    if (!told) std::fputs(log.All().c_str(), stderr);
    return told ? 0 : 2;
  });
  if (status == 77) GTEST_SKIP() << "SDL has no dummy video driver here";
  EXPECT_EQ(status, 0);
  std::ifstream in(notes);
  std::string line, blocked, ignored;
  std::getline(in, line);
  EXPECT_EQ(line, "--asked any") << "the command, and the video driver to probe: any, since one was asked for";
  for (std::string l; std::getline(in, l);) (l.rfind("SigBlk:", 0) == 0 ? blocked : ignored) = l;
  EXPECT_EQ(blocked, "SigBlk:\t0000000000000000");
  ASSERT_FALSE(ignored.empty());
  const unsigned long long ignoredMask = std::stoull(ignored.substr(ignored.find('\t') + 1), nullptr, 16);
  EXPECT_EQ(ignoredMask & (1ull << (SIGPIPE - 1)), 0u) << ignored;
}

}  // namespace
