// The real window, under a virtual X server: the same script plays the same
// game as headless, the game ends with its saving moment on SIGTERM, SIGINT
// and SIGHUP, and the log file holds what was logged before it was opened.
#include <gtest/gtest.h>

#include <signal.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/draw_list.h"
#include "engine/log.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "support/engine_fixture.h"
#include "support/live_game.h"
#include "support/run_game.h"
#include "support/virtual_display.h"

namespace {

using cqtest::OnPath;
using cqtest::VirtualDisplay;

TEST(Window, PlaysTheSameScriptInARealWindowAndTakesAScreenshot) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  cqtest::TempDir dir;
  const std::string png = dir.path() + "/window.png";
  const auto run = cqtest::RunGame({"--data-dir", dir.path(), "--seed", "3", "--script", "-"},
                                   "frames 3\nexpect-title Cuisine Quiz\ntap Button_Play\nframes 2\nexpect MainMenu active\nscreenshot " + png +
                                       "\nback\nframes 2\nexpect StartMenu active\n",
                                   {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  struct stat st {};
  ASSERT_EQ(stat(png.c_str(), &st), 0) << run.out << run.err;
  EXPECT_GT(st.st_size, 1000);
  // A window run also keeps its log in the data folder, for bug reports.
  std::ifstream log(dir.path() + "/cuisine-quiz.log");
  EXPECT_TRUE(log.good());
}

TEST(Window, TheTitleIsTheGamesNameInThePlayersLanguage) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  cqtest::TempDir dir;
  const auto run = cqtest::RunGame({"--data-dir", dir.path(), "--system-language", "tr", "--script", "-"},
                                   "frames 2\nexpect-title Mutfak Bilmecesi\n",
                                   {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const auto headless = cqtest::RunGame({"--headless", "--data-dir", dir.path(), "--script", "-"},
                                        "frames 2\nexpect-title Cuisine Quiz\n");
  EXPECT_EQ(headless.status, 1) << "headless has no window: " << headless.out;
}

// SDL's software renderer draws on the window's surface, which goes to the display as it is; asked for by
// name (SDL_RENDER_DRIVER=software) it presents the same way as when the game chooses it, never through an
// OpenGL texture (drawn on the CPU where OpenGL is Mesa's llvmpipe). SDL keeps such a texture as the
// window's "_SDL_WindowTextureData".
TEST(Window, TheSoftwareRendererAskedForByNamePresentsAsWhenTheGameChoosesIt) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  for (const char* asked : {"", "software"}) {
    SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + asked);
    const int status = cqplatformtest::RunInChild([&] {
      setenv("DISPLAY", display.name().c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      if (*asked)
        setenv("SDL_RENDER_DRIVER", asked, 1);
      else
        unsetenv("SDL_RENDER_DRIVER");
      engine::Log log;
      log.SetStderr(false);
      platform::PlatformConfig config;
      config.assetsPath = CQ_ASSETS_DIR;
      config.audio = false;
      auto window = platform::CreateWindowPlatform(config, log);
      if (!window) return 2;
      engine::DrawList list;
      window->Present(list);
      SDL_Window* shown = nullptr;
      for (Uint32 id = 1; id < 64 && !shown; ++id) shown = SDL_GetWindowFromID(id);
      if (!shown) return 3;
      SDL_Renderer* renderer = SDL_GetRenderer(shown);
      SDL_RendererInfo info{};
      if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return 4;
      const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      if (*asked && !software) return 5;
      return software && SDL_GetWindowData(shown, "_SDL_WindowTextureData") ? 6 : 0;
    });
    EXPECT_EQ(status, 0);
  }
}

TEST(Window, WithoutASoundDeviceOneLineSaysSoAndTheSoundLibrariesSayNothing) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  cqtest::TempDir dir;
  // The sound driver as SDL picks it on this machine (ALSA, with no card in CI).
  const auto run = cqtest::RunGame({"--data-dir", dir.path(), "--script", "-"}, "frames 2\n",
                                   {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", ""}});
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.err);
  int soundLines = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("[", 0), 0u) << "a line the game didn't write: " << line;
    soundLines += line.find("ound") != std::string::npos;
  }
  EXPECT_EQ(soundLines, 1) << run.err;  // "No sound device (...)", or the device that plays
}

// Without a GPU the window probes OpenGL once and draws with SDL's software renderer; the probe's
// driver must not leave its worker threads behind (Mesa's llvmpipe starts one per core).
TEST(Window, AWindowGameKeepsItsThreadsFew) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  cqtest::TempDir dir;
  const pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stderr);
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(CQ_GAME_BINARY, CQ_GAME_BINARY, "--data-dir", dir.path().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The window is open once its line is in the log; a second later the game runs as it will.
  bool open = false;
  for (int i = 0; i < 200 && !open; ++i) {
    std::ifstream log(dir.path() + "/cuisine-quiz.log");
    std::stringstream text;
    text << log.rdbuf();
    open = text.str().find("renderer") != std::string::npos;
    if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  int threads = 0;
  std::string names;
  if (DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str())) {
    while (dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] == '.') continue;
      ++threads;
      std::ifstream comm("/proc/" + std::to_string(pid) + "/task/" + entry->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      names += name + " ";
    }
    closedir(tasks);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(open) << "the window did not open";
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, 8) << names;
}

// SIGTERM, SIGINT and SIGHUP (the terminal that started the game closing) each end a free-running game with
// its saving moment: the progress is on disk, and it ends as a player's quit ends it.
TEST(Window, HeadlessRunWithoutScriptEndsCleanlyAndSavesOnEachQuitSignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    cqtest::TempDir dir;
    const std::string saved = dir.path() + "/game_data/game_saves/gamedata.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stderr);
      // Offline, the game waits on its connection pop-up: nothing changes the records, nothing saves them.
      execl(CQ_GAME_BINARY, CQ_GAME_BINARY, "--headless", "--offline", "--data-dir", dir.path().c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(std::ifstream(saved).good()) << "no saving moment yet";
    kill(pid, signal);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the game did not end within 5 s of the signal";
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::ifstream(saved).good()) << "the quit moment saved the progress";
  }
}

// A window game killed (SIGKILL: a crash, the session ending) a second after a three-star pass starts again with
// the pass: the dish finished with its stars, the stars and keys it paid.
TEST(Window, AGameKilledASecondAfterAPassKeepsIt) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  cqtest::TempDir dir;
  const std::string data = dir.path() + "/data";
  auto field = [](const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":");
    if (at == std::string::npos) return std::string("?");
    const size_t start = at + key.size() + 3;
    return dump.substr(start, dump.find_first_of(",}", start) - start);
  };
  std::vector<std::string> played;
  {
    cqtest::LiveGame game(data, display.name());
    // The hamburger's three correct options, at a player's pace.
    game.Send("adverts no-fill interstitial\nframes 80\ntap Tutorial/Button_Skip\ntap Button_Play\n"
              "tap Category_BASIC\ntap CategoryMenu_BASIC/Question_0\nframes 40\n"
              "tap Option1\nseconds 0.5\ntap Option2\nseconds 0.5\ntap Option4\n");
    played = game.DumpRecords();
    ASSERT_EQ(played.size(), 13u) << game.Log();
    ASSERT_EQ(field(played[0], "currentStars"), "3") << played[0];
    std::this_thread::sleep_for(std::chrono::seconds(1));
    game.Kill();
  }
  const auto next = cqtest::RunGame({"--headless", "--data-dir", data, "--script", "-"}, "dump records\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.out.find(played[0]), std::string::npos) << "the stars and keys:\n" << next.out;
  EXPECT_NE(next.out.find(played[2]), std::string::npos) << "the dish:\n" << next.out;
  EXPECT_EQ(field(played[2], "questionPoint"), "3");
}

// The lines about the preferences, the scheduled notifications and the settings file come before the log file
// is opened; a window run's file holds them too, each saying why the file was not read.
TEST(Window, TheLogFileHoldsTheErrorsFromBeforeItWasOpened) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  cqtest::TempDir dir;
  const std::string data = dir.path() + "/data";
  std::filesystem::create_directories(data);
  ASSERT_EQ(mkfifo((data + "/preferences.json").c_str(), 0644), 0);
  std::ofstream(data + "/notifications.json") << "{\"notifications\": [";
  const std::string config = dir.path() + "/settings.json";
  std::ofstream(config) << std::string(2 << 20, ' ') << "{}";
  const auto run = cqtest::RunGame({"--data-dir", data, "--config", config, "--script", "-"}, "frames 2\n",
                                   {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  std::ostringstream log;
  log << std::ifstream(data + "/cuisine-quiz.log").rdbuf();
  for (const std::string& line :
       {"[error] Preferences file " + data + "/preferences.json cannot be read (it is a named pipe, not a file)",
        "[error] The scheduled notifications in " + data + "/notifications.json cannot be read (it is not JSON)",
        "[error] Settings file " + config + " cannot be read (it is larger than 1048576 bytes)"})
    EXPECT_NE(log.str().find(line), std::string::npos) << line << "\nin the log file:\n" << log.str();
}

}  // namespace
