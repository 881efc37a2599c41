// The desktop's notifications end to end: the game in a real window under
// Xvfb, a private session bus (dbus-run-session) whose notification server is
// python3-dbusmock's notification_daemon, and the notification web service's
// test double. One notification falls due while the game runs, one after it
// has quit (the notifier shows it); a click on that one starts the game as
// opened through it, which reports notificationClicked and withdraws both
// deletable ones from the desktop. Without a session bus the game says so once
// and keeps its schedule as before.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "notification_fixture.h"
#include "platform/file_notification_service.h"
#include "platform/shown_notifications.h"
#include "support/run_game.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits up to seconds for the condition, looking ten times a second.
bool WaitFor(const std::function<bool()>& condition, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

// A child process in a process group of its own, ended (the group) with the object.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      for (const auto& [k, v] : env) v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);
  }
  ~Child() {
    if (pid_ > 0) {
      kill(-pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Sends SIGTERM and waits; the exit status, or -1.
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

// A private session bus with the mock notification server on it, which logs every call to log().
class MockNotificationBus {
 public:
  explicit MockNotificationBus(const std::string& dir)
      : addressFile_(dir + "/bus-address"),
        log_(dir + "/notify.log"),
        bus_({"/usr/bin/dbus-run-session", "--", "/bin/sh", "-c",
              "printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > '" + addressFile_ + ".tmp' && mv '" + addressFile_ +
                  ".tmp' '" + addressFile_ + "' && exec /usr/bin/python3 -m dbusmock --template notification_daemon -l '" +
                  log_ + "'"},
             {}) {
    if (!WaitFor([&] { return !ReadFile(addressFile_).empty(); }, 10)) return;
    address_ = ReadFile(addressFile_);
    if (!WaitFor([&] { return Call("org.freedesktop.Notifications.GetServerInformation", ""); }, 15))
      address_.clear();
  }
  const std::string& address() const { return address_; }
  std::string log() const { return ReadFile(log_); }
  // A call on the server's object through gdbus; true when it succeeded.
  bool Call(const std::string& method, const std::string& args) const {
    const std::string command = "DBUS_SESSION_BUS_ADDRESS='" + address_ +
                                "' gdbus call --session --dest org.freedesktop.Notifications --object-path "
                                "/org/freedesktop/Notifications --method " +
                                method + " " + args + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  void Click(uint32_t serverId) const {
    EXPECT_TRUE(Call("org.freedesktop.DBus.Mock.EmitSignal",
                     "org.freedesktop.Notifications ActionInvoked us \"[<uint32 " + std::to_string(serverId) +
                         ">, <'default'>]\""));
  }

 private:
  std::string addressFile_, log_;
  Child bus_;
  std::string address_;
};

// The processes whose command line holds this text (our own test's folder), by pid.
std::vector<pid_t> ProcessesWith(const std::string& needle, const std::string& also) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* e = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    if (pid <= 0) continue;
    std::string cmdline = ReadFile("/proc/" + std::string(e->d_name) + "/cmdline");
    if (cmdline.find(needle) != std::string::npos && cmdline.find(also) != std::string::npos) found.push_back(pid);
  }
  closedir(proc);
  return found;
}

class DesktopNotifications : public cqtest::NotificationTest {
 protected:
  void SetUp() override {
    if (!cqtest::OnPath("Xvfb") || access("/usr/bin/dbus-run-session", X_OK) != 0 || !cqtest::OnPath("gdbus") ||
        std::system("/usr/bin/python3 -c 'import dbusmock' 2>/dev/null") != 0)
      GTEST_SKIP() << "needs Xvfb, dbus-run-session, gdbus and python3-dbusmock";
    data = dir.path() + "/player";
    config = dir.path() + "/settings.json";
    std::ofstream(config) << nlohmann::json{{"notificationHost", service->host()},
                                            {"applicationId", kApplicationId},
                                            {"trustedCaFile", trustedCaFile}}
                                 .dump();
  }
  std::vector<std::string> GameArgs() const {
    return {CQ_GAME_BINARY, "--data-dir", data, "--config", config, "--seed", "4"};
  }
  std::map<std::string, std::string> Env(const std::string& bus) const {
    return {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}, {"WAYLAND_DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", bus}, {"XDG_RUNTIME_DIR", dir.path()}};
  }
  platform::ShownNotifications Shown() const {
    return platform::ShownNotifications::Parse(ReadFile(data + "/" + platform::ShownNotifications::kFileName));
  }

  cqtest::VirtualDisplay display;
  std::string data, config;
};

TEST_F(DesktopNotifications, ShownWhileTheGameRunsAndAfterItQuitAndAClickOpensTheGameThroughOne) {
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  MockNotificationBus bus(dir.path());
  ASSERT_FALSE(bus.address().empty()) << "the private bus or its notification server did not start";
  service->AnswerPullWith(R"({"result": [
    {"id": 11, "title_en": "Lunch", "desc_en": "Ramen is ready", "time_format": "SECONDS", "s_icon": "s",
     "l_icon": "l", "time": 2, "isDeletable": true},
    {"id": 12, "title_en": "Dinner", "desc_en": "Tacos tonight", "time_format": "SECONDS", "s_icon": "s",
     "l_icon": "l", "time": 12, "isDeletable": true}]})");

  {
    Child game(GameArgs(), Env(bus.address()));
    EXPECT_TRUE(WaitFor([&] { return bus.log().find("\"Lunch\" \"Ramen is ready\"") != std::string::npos; }, 20))
        << "the first notification did not reach Notify while the game ran:\n" << bus.log();
    EXPECT_EQ(bus.log().find("\"Dinner\""), std::string::npos) << "shown before its time";
    EXPECT_EQ(game.Stop(), 0);
  }
  // The game has quit: its notifier shows the second one at its time, with the app's name and icon.
  ASSERT_TRUE(WaitFor([&] { return bus.log().find("\"Dinner\" \"Tacos tonight\"") != std::string::npos; }, 20))
      << "the notification due after the game quit did not reach Notify:\n" << bus.log()
      << ReadFile(data + "/cuisine-quiz-notifier.log");
  const std::string log = bus.log();
  const size_t dinner = log.find("\"Dinner\"");
  const std::string call = log.substr(log.rfind('\n', dinner) + 1, log.find('\n', dinner) - log.rfind('\n', dinner));
  EXPECT_NE(call.find("Notify \"Cuisine Quiz\" 0 \"" CQ_ASSETS_DIR "/icon/cuisine-quiz-256.png\""), std::string::npos)
      << call;
  EXPECT_NE(call.find("[\"default\", \"Open\"]"), std::string::npos) << call;
  size_t shown = 0;
  for (size_t at = log.find(" Notify "); at != std::string::npos; at = log.find(" Notify ", at + 1)) ++shown;
  EXPECT_EQ(shown, 2u) << "each shown once:\n" << log;

  uint32_t dinnerOnDesktop = 0, lunchOnDesktop = 0;
  for (const auto& e : Shown().entries) (e.id == 12 ? dinnerOnDesktop : lunchOnDesktop) = e.serverId;
  ASSERT_NE(dinnerOnDesktop, 0u);
  ASSERT_NE(lunchOnDesktop, 0u);
  bus.Click(dinnerOnDesktop);
  EXPECT_TRUE(WaitFor([&] { return !Requests("notificationClicked").empty(); }, 20))
      << "the click did not start the game through the notification\n"
      << ReadFile(data + "/cuisine-quiz-notifier.log");
  const auto clicked = Requests("notificationClicked");
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].value("notification_Id"), "12");
  EXPECT_EQ(clicked[0].faults, std::vector<std::string>{});
  // The game started again: it withdraws the last run's deletable notifications from the desktop too, and the
  // notifier has ended.
  EXPECT_TRUE(WaitFor([&] {
    const std::string l = bus.log();
    return l.find("CloseNotification " + std::to_string(lunchOnDesktop)) != std::string::npos &&
           l.find("CloseNotification " + std::to_string(dinnerOnDesktop)) != std::string::npos;
  }, 20)) << bus.log();
  EXPECT_TRUE(WaitFor([&] { return ProcessesWith("--notifier", data).empty(); }, 10)) << "the notifier goes on";
  const auto games = ProcessesWith("--opened-by-notification", data);
  ASSERT_EQ(games.size(), 1u);
  kill(games[0], SIGTERM);
  EXPECT_TRUE(WaitFor([&] { return ProcessesWith("--opened-by-notification", data).empty(); }, 20))
      << "the game did not end on SIGTERM";
  // It hands what falls due later to a notifier of its own, which the test ends: nothing of this folder runs on
  // once the display and the bus go away. (The processes the game starts are named "cuisine-quiz", not by the
  // binary's path.)
  for (const pid_t left : ProcessesWith("cuisine-quiz", data)) kill(left, SIGTERM);
  EXPECT_TRUE(WaitFor([&] { return ProcessesWith("cuisine-quiz", data).empty(); }, 10));
}

TEST_F(DesktopNotifications, WithoutASessionBusTheGameSaysSoOnceAndKeepsItsSchedule) {
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  service->AnswerPullWith(R"({"result": [
    {"id": 21, "title_en": "Lunch", "desc_en": "Ramen", "time_format": "SECONDS", "s_icon": "s", "l_icon": "l",
     "time": 0, "isDeletable": false}]})");
  std::vector<std::string> args = GameArgs();
  args.erase(args.begin());
  args.insert(args.end(), {"--script", "-"});
  const auto run = cqtest::RunGame(args, "frames 2\nsettle\nframes 3\n", Env(""));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  size_t lines = 0;
  for (size_t at = run.err.find("No session bus"); at != std::string::npos; at = run.err.find("No session bus", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << run.err;
  const auto doc = nlohmann::json::parse(ReadFile(data + "/" + platform::FileNotificationService::kFileName));
  ASSERT_EQ(doc["notifications"].size(), 1u);
  EXPECT_EQ(doc["notifications"][0]["title"], "Lunch");
  EXPECT_TRUE(ProcessesWith("--notifier", data).empty());
}

}  // namespace
