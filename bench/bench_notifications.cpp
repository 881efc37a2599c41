// Reading a pull's answer of 1,000 entries without the network: the body
// parsed, every entry read and scheduled (notification handed to the
// service, record appended, sent report started), and the 1,000 reports
// finished in the next frame. Budget: at most 5 ms (standIn:0). The web
// backend answers at once from memory and the phone's service is the
// engine's silent one; standIn:1 shows what the desktop stand-in adds when
// it writes its file of 1,000 notifications at the end of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "budget.h"
#include "thousand_entries.h"
#include "engine/engine.h"
#include "notifications/notification_manager.h"
#include "platform/file_notification_service.h"
#include "notifications/pull_answer.h"
#include "records/game_data.h"

namespace {


// Answers every request at once: the pull with the body, the reports with "OK".
class MemoryBackend : public engine::WebBackend {
 public:
  explicit MemoryBackend(std::string body) : body_(std::move(body)) {}
  void Get(const engine::WebRequest& request, Done done) override {
    done(request.url.find("action=getNotifications") != std::string::npos ? body_ : "OK", "");
  }

 private:
  std::string body_;
};

// state.range(0): 1 schedules into the file stand-in.
void BM_PullAnswerOfThousandEntries(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "cq-bench-notifications").string();
  engine::EngineConfig config;
  config.dataPath = dir;
  engine::Engine e(config);
  e.log().SetStderr(false);
  e.clock().Fix(engine::LocalDateTime{2024, 3, 31, 14, 5, 9, 7});
  e.timeFormat().Fix("%H:%M:%S");
  e.files().durableWrites = false;
  std::filesystem::remove(engine::JoinPath(dir, platform::FileNotificationService::kFileName));
  platform::FileNotificationService standIn(e.files(), e.log(),
                                            engine::JoinPath(dir, platform::FileNotificationService::kFileName), {});
  if (state.range(0)) e.SetNotificationService(&standIn);
  const std::string body = ThousandEntries();
  e.web().SetBackend(std::make_unique<MemoryBackend>(body));

  records::GameData player;
  player.userId = "5f0c3a52-8d1e-4c7b-9a3f-2b6d8e1f4a90";
  notifications::NotificationManager* manager = nullptr;
  e.scene().SetBuildScenes({[&](engine::Scene& s) {
    manager = &s.CreateObject("NotificationManager").AddComponent<notifications::NotificationManager>();
    manager->notificationHost = "notify.bench";
    manager->applicationId = "com.cuisinequiz.game";
    manager->gameData = &player;
  }});
  e.Start(0);
  for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60);  // the start-up's own pull and reports

  size_t scheduled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    player.notificationsANDROID.clear();
    state.ResumeTiming();
    e.routines().Start(manager->PullAndCreateAndroidNotification(), manager);
    e.Frame(1.0f / 60);  // the answer: parsed and scheduled
    e.Frame(1.0f / 60);  // the sent reports finish
    scheduled = player.notificationsANDROID.size();
  }
  state.counters["scheduled"] = static_cast<double>(scheduled);
  state.counters["bodyKiB"] = static_cast<double>(body.size()) / 1024.0;
  if (state.range(0) == 0) SetBudget(state, 5);
  e.Shutdown();
  e.SetNotificationService(nullptr);
}
BENCHMARK(BM_PullAnswerOfThousandEntries)->Arg(0)->Arg(1)->ArgName("standIn")->Unit(benchmark::kMillisecond);

}  // namespace
