// The game binary driven by scripts, headless: walking the screens, the
// checks and their exit statuses, the scene dump and screenshots, the
// command line's refusals, the script's bound, and quit signals while the
// script waits for input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/engine_fixture.h"
#include "support/live_game.h"
#include "support/run_game.h"

namespace {

class Driver : public ::testing::Test {
 protected:
  cqtest::TempDir dir;
  cqtest::GameRun Run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.path(), "--seed", "1", "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return cqtest::RunGame(args, script);
  }
};

TEST_F(Driver, WalksTheScreensWithTapsAndTheBackKey) {
  const auto run = Run(R"(
    frames 2
    expect StartMenu active
    expect MainMenu inactive
    tap Button_Play
    frames 1
    expect MainMenu active
    expect StartMenu inactive
    expect-text MainMenu/Text_Title Cuisines
    back
    frames 1
    expect StartMenu active
    frames 60
    tap StartMenu/Button_Settings
    frames 1
    expect SettingsMenu active
    slide VolumeSlider 0.25
    tap SettingsMenu/Button_Back
    frames 1
    expect SettingsMenu inactive
    expect StartMenu/Button_Play interactable
  )");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(Driver, ReportsFailedChecksAndBadScriptsWithTheirLineAndStatus) {
  struct Case {
    const char* script;
    int status;
    const char* printed;
  };
  const Case cases[] = {
      {"frames 1\nexpect StartMenu inactive\nexpect MainMenu inactive", 1,
       "line 2: expect StartMenu inactive failed: found active"},
      {"frames 1\nexpect-text StartMenu/Text_Title Cuisine Pizza", 1,
       "line 2: expect-text StartMenu/Text_Title failed: found \"Cuisine Quiz\""},
      {"expect Button_Play not-interactable", 1, "found interactable"},
      {"expect-text StartMenu Cuisine Quiz", 1, "line 1: expect-text StartMenu failed: found no label"},
      {"tap Nowhere", 2, "line 1: Nowhere names no object"},
      {"# a comment\n\nexpect Button_Back active", 2, "line 3: Button_Back names "},
      {"frames many", 2, "line 1: syntax error"},
      {"settle now", 2, "line 1: syntax error"},
      {"settle\nexpect StartMenu active", 0, ""},  // nothing in flight: settles at once
      {"expect StartMenu asleep", 2, "line 1: syntax error"},
      {"jump", 2, "line 1: unknown command \"jump\""},
      {"tap MainMenu/Button_Back   # inactive at the start", 0,
       "line 1: tap MainMenu/Button_Back did nothing: it is inactive"},
      {"frames 1\nquit\nexpect StartMenu inactive", 0, ""},  // nothing runs after quit
      // A line of white space alone is blank, whatever the white space; it also parts words and comments.
      {"\f\n\v\n \t\f\v\r\nexpect\fStartMenu\vactive\f#\vcomment\nexpect StartMenu inactive", 1,
       "line 5: expect StartMenu inactive failed"},
      // A time with more frames than can be counted is refused, as a negative one is; a count too large too.
      {"seconds 1e18", 2, "line 1: syntax error in \"seconds 1e18\"; expected seconds S (from 0 to 1.53e+17)"},
      {"seconds 1e300", 2, "line 1: syntax error"},
      {"seconds -1", 2, "line 1: syntax error"},
      {"wait StartMenu inactive 2e17", 2, "line 1: syntax error"},
      {"wait StartMenu inactive -0.5", 2, "line 1: syntax error"},
      {"frames 99999999999999999999", 2, "line 1: syntax error"},
      {"seconds 0.05\nwait StartMenu active 1e5\nexpect StartMenu active", 0, ""},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A line past the bound is refused, not held: the rest of the script is never read.
  const std::string longLine = "frames 1\ntap " + std::string(70000, 'x') + "\nquit\n";
  all.push_back({longLine.c_str(), 2, "line 2 is longer than 65536 bytes"});
  for (const Case& c : all) {
    const auto run = Run(c.script);
    EXPECT_EQ(run.status, c.status) << std::string(c.script).substr(0, 100) << "\n" << run.out;
    EXPECT_NE(run.out.find(c.printed), std::string::npos) << std::string(c.script).substr(0, 100) << "\nprinted: " << run.out;
  }
}

TEST_F(Driver, TapOpensTheLanguageListAndTheBackKeyThenOnlyClosesIt) {
  const std::string png = dir.path() + "/list.png";
  const auto run = Run(R"(
    frames 60
    tap StartMenu/Button_Settings
    tap SettingsMenu/LanguageChooser
    screenshot )" + png + R"(
    tap SettingsMenu/Button_Back
    expect SettingsMenu active
    tap SettingsMenu/LanguageChooser
    back
    frames 1
    expect SettingsMenu active
    tap SettingsMenu/Button_Back
    expect SettingsMenu inactive
    expect StartMenu active
  )");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The first Button_Back only closed the open list; after the back key closed it, Button_Back leaves.
  EXPECT_EQ(run.out, "line 6: tap SettingsMenu/Button_Back did nothing: an open drop-down list took the tap\n");
  EXPECT_TRUE(std::ifstream(png).good());
}

TEST_F(Driver, TreeListsPathsActivityComponentsButtonsAndTexts) {
  const auto run = Run("frames 1\ntree\n");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line : {"Canvas active [", "Canvas/StartMenu/Button_Play active [Image,Button,FirstFocus] interactable\n",
                           "Canvas/StartMenu/Button_Play/Text active [Label,TextTranslator] \"Play\"\n",
                           "Canvas/MainMenu inactive [ShapeLayout]\n", "Canvas/MainMenu/Button_Back inactive [Image,Button] interactable\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
}

TEST_F(Driver, ScreenshotWritesAPictureOfTheFrameHeadless) {
  const std::string png = dir.path() + "/start.png";
  const auto run = Run("frames 5\nscreenshot " + png + "\n", {"--screen", "360x640"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::ifstream in(png, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // IHDR holds the size: 360 x 640.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 360);
  EXPECT_EQ(be32(20), 640);
}

TEST(GameBinary, OptionsAndTheMissingDisplay) {
  auto help = cqtest::RunGame({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--headless", "--data-dir", "--script", "--seed", "--screen", "--system-language",
                             "--offline", "--config", "--opened-by-notification", "--help"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  // Each refusal ends the game with the usage text and status 2, before it makes or uses any folder (an option's
  // value is never the next option, "" is no folder, a seed past 64 bits is not the largest one, WxH has no space).
  cqtest::TempDir folder;
  const std::string data = folder.path() + "/data";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--screen", "wide"}, {"--data-dir", "--offline"},
                                             {"--data-dir", ""}, {"--seed", "18446744073709551616"},
                                             {"--screen", "540x 960"}}) {
    std::vector<std::string> line = {"--data-dir", data};
    line.insert(line.end(), args.begin(), args.end());
    const auto bad = cqtest::RunGame(line, "", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 20);
    EXPECT_EQ(bad.status, 2) << args[0] << " " << args[1] << "\n" << bad.err;
    EXPECT_NE(bad.err.find("Usage: cuisine-quiz [options]"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(data)) << args[0] << " " << args[1];
    EXPECT_FALSE(std::filesystem::exists("--offline"));
  }

  cqtest::TempDir dir;
  auto noDisplay = cqtest::RunGame({"--data-dir", dir.path()}, "",
                                   {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  EXPECT_NE(noDisplay.status, 0);
  EXPECT_NE(noDisplay.err.find("--headless"), std::string::npos) << noDisplay.err;
}

// A device as the script (it never ends a line) is refused at the bound, at once, instead of being held whole.
TEST(GameBinary, AScriptThatNeverEndsALineIsRefusedAtItsBound) {
  cqtest::TempDir dir;
  const auto run = cqtest::RunGame({"--headless", "--data-dir", dir.path(), "--script", "/dev/zero"}, "", {}, 30);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "line 1 is longer than 65536 bytes\n");
}

// A scripted run waiting for its next line on standard input ends on SIGTERM, SIGINT or SIGHUP as a player's quit
// ends it: with its saving moment, status 0, and nothing of a line begun but not finished is run.
TEST(GameBinary, AScriptedRunWaitingForInputEndsOnAQuitSignalWithItsSavingMoment) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    cqtest::TempDir dir;
    const std::string data = dir.path() + "/data";
    const std::string saved = data + "/game_data/game_saves/gamedata.txt";
    cqtest::LiveGame game(data);
    ASSERT_EQ(game.DumpRecords().size(), 13u);
    EXPECT_FALSE(std::filesystem::exists(saved)) << "no saving moment yet";
    game.Send("scree");  // half a line: never run
    EXPECT_EQ(game.Signal(signal), 0) << game.Log();
    EXPECT_TRUE(std::filesystem::exists(saved)) << game.Log();
  }
}

// A named pipe as the script, which nothing has opened for writing yet: the game does not hang in opening it, and
// a quit signal ends the run with its saving moment and status 0. A folder as the script is refused with a line
// that says so and status 2.
TEST(GameBinary, AScriptFromAPipeWithoutAWriterEndsOnSIGTERMAndAFolderIsRefused) {
  cqtest::TempDir dir;
  const std::string pipe = dir.path() + "/script", data = dir.path() + "/data";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execl(CQ_GAME_BINARY, CQ_GAME_BINARY, "--headless", "--data-dir", data.c_str(), "--script", pipe.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until the game has claimed its data folder, SIGTERM would find it before its signals are watched.
  for (int i = 0; i < 3000 && !std::filesystem::exists(data + "/cuisine-quiz.lock"); ++i) usleep(10000);
  usleep(300000);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = -1;
  pid_t ended = 0;
  for (int i = 0; i < 1000 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(10000);
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "still waiting for a writer 10 s after SIGTERM";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by " << strsignal(WTERMSIG(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(data + "/game_data/game_saves/gamedata.txt")) << "the saving moment";

  const auto folder = cqtest::RunGame({"--headless", "--data-dir", data, "--script", dir.path()}, "");
  EXPECT_EQ(folder.status, 2) << folder.err;
  EXPECT_EQ(folder.out, "cannot read script " + dir.path() + ": it is a folder\n");
  const auto missing = cqtest::RunGame({"--headless", "--data-dir", data, "--script", dir.path() + "/none"}, "");
  EXPECT_EQ(missing.status, 2) << missing.err;
  EXPECT_EQ(missing.out, "cannot read script " + dir.path() + "/none: No such file or directory\n");
}

// A player who starts the game from a pipeline that ends early (`cuisine-quiz | head`, a closed log viewer): every
// line it logs or prints then goes to a pipe nobody reads. Those writes fail, and the game plays on to its saving
// moment and a status 0, instead of being ended by the first of them.
TEST(GameBinary, OutputsWhoseReaderHasGoneDoNotEndTheGame) {
  cqtest::TempDir dir;
  const std::string script = dir.path() + "/script.txt";
  std::ofstream(script) << "frames 2\ntap Button_Play\nframes 2\ndump records\ntree\nquit\n";
  int dead[2];
  ASSERT_EQ(pipe(dead), 0);
  close(dead[0]);  // the reader is gone before the game writes its first line
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);  // as a shell starts a program
    dup2(dead[1], 1);
    dup2(dead[1], 2);
    close(dead[1]);
    const std::string binary = CQ_GAME_BINARY, data = dir.path() + "/data";
    execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(dead[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by " << strsignal(WTERMSIG(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/data/game_data/game_saves/gamedata.txt"));
}

}  // namespace
