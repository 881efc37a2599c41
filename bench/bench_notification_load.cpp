// The game itself (its binary, headless, in a fresh data folder) pulling
// 1,000 notifications from a local HTTPS server (the service's test double,
// with a certificate authority of its own that the game is told to trust),
// and quitting on SIGTERM as a player's system would end it.
//
//   BM_GamePullsThousandNotifications  from the pull's arrival at the server
//       to the arrival of the last of its 1,000 sent reports: budget 3 s; the
//       game's peak memory (peakMB, the whole process) within 100 MB, and the
//       quit that follows (quitMs) are counted beside it.
//   BM_GameQuitsWithReportsInFlight    the same pull, but the server takes the
//       reports and never answers them: from SIGTERM to the end of the
//       process, saving moment included: budget 0.5 s.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "budget.h"
#include "thousand_entries.h"
#include "notifications/service_double.h"
#include "notifications/test_certificates.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 1000;  // in ThousandEntries()
constexpr double kPeakBudgetMB = 100;


// One run of the game against the server, in a data folder of its own.
class GameRun {
 public:
  GameRun(const cqtest::ServiceDouble& service, const std::string& authorityPem) {
    dir_ = std::filesystem::temp_directory_path() / ("cq-bench-load-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "authority.pem") << authorityPem;
    std::ofstream(dir_ / "settings.json") << R"({"notificationHost": ")" << service.host()
                                          << R"(", "applicationId": "com.cuisinequiz.bench", "trustedCaFile": ")"
                                          << (dir_ / "authority.pem").string() << "\"}";
    const std::string data = (dir_ / "data").string(), config = (dir_ / "settings.json").string(),
                      log = (dir_ / "game.log").string();
    std::vector<std::string> args = {CQ_GAME_BINARY, "--headless", "--data-dir", data, "--config", config,
                                     "--seed", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~GameRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }
  bool started() const { return pid_ > 0; }

  // SIGTERM, then the wait for the end: seconds it took, and the peak memory in MB.
  bool Quit(double& seconds, double& peakMB, int& status) {
    const auto asked = Clock::now();
    kill(pid_, SIGTERM);
    rusage usage{};
    const pid_t ended = wait4(pid_, &status, 0, &usage);
    seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (ended == pid_) pid_ = -1;
    return ended > 0;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
};

// Waits up to a minute for the server to count this many requests of the action.
bool WaitFor(const cqtest::ServiceDouble& service, const std::string& action, size_t count) {
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (service.count(action) < count) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// keepAlive: the server keeps connections open for more requests, as a
// production server does; without it each connection serves one request.
struct Server {
  cqtest::TestAuthority authority{"Cuisine Quiz bench authority"};
  cqtest::ServiceDouble service;
  explicit Server(bool keepAlive)
      : service(authority, "com.cuisinequiz.bench", "DNS:localhost,IP:127.0.0.1", keepAlive) {
    service.AnswerPullWith(ThousandEntries());
  }
};

void BM_GamePullsThousandNotifications(benchmark::State& state) {
  Server server(state.range(0) != 0);
  double peak = 0, quit = 0;
  for (auto _ : state) {
    const size_t before = server.service.count("notificationSent");
    GameRun game(server.service, server.authority.Pem());
    if (!game.started()) return state.SkipWithError("the game could not be started");
    if (!WaitFor(server.service, "notificationSent", before + kEntries)) {
      const size_t arrived = server.service.count("notificationSent") - before;
      int status = 0;
      game.Quit(quit, peak, status);
      return state.SkipWithError(("only " + std::to_string(arrived) + " sent reports arrived within a minute; peak " +
                                  std::to_string(peak) + " MB, quit " + std::to_string(quit) + " s")
                                     .c_str());
    }
    Clock::time_point pulled{}, lastReport{};
    for (const cqtest::ServiceRequest& r : server.service.requests()) {
      if (r.action == "getNotifications") pulled = r.received;  // this run's is the last one
      if (r.action == "notificationSent") lastReport = r.received;
    }
    int status = 0;
    if (!game.Quit(quit, peak, status)) return state.SkipWithError("the game's end could not be seen");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game did not end well");
    state.SetIterationTime(std::chrono::duration<double>(lastReport - pulled).count());
  }
  state.counters["peakMB"] = peak;
  state.counters["peakBudgetMB"] = kPeakBudgetMB;
  state.counters["quitMs"] = quit * 1000;
  SetBudget(state, 3000);
  if (peak > kPeakBudgetMB) state.SkipWithError(("peak memory " + std::to_string(peak) + " MB").c_str());
}
BENCHMARK(BM_GamePullsThousandNotifications)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("keepAlive")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GameQuitsWithReportsInFlight(benchmark::State& state) {
  Server server(true);
  server.service.HoldReports(true);
  double peak = 0;
  for (auto _ : state) {
    const size_t before = server.service.count("notificationSent");
    GameRun game(server.service, server.authority.Pem());
    if (!game.started()) return state.SkipWithError("the game could not be started");
    if (!WaitFor(server.service, "notificationSent", before + 1))
      return state.SkipWithError("no sent report arrived within a minute");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the rest queue up behind the held ones
    double quit = 0;
    int status = 0;
    if (!game.Quit(quit, peak, status)) return state.SkipWithError("the game's end could not be seen");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game did not end well");
    state.SetIterationTime(quit);
  }
  state.counters["peakMB"] = peak;
  SetBudget(state, 500);
}
BENCHMARK(BM_GameQuitsWithReportsInFlight)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
