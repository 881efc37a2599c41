#include "platform/desktop_notifications.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "engine/clock.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "platform/notification_bus.h"

namespace platform {

namespace {

constexpr const char* kPrefix = "<Desktop Notifications>";
constexpr size_t kMaxShownBytes = 1u << 20;
// However long nothing is due, the notifier looks at the clock again after this (a machine that slept).
constexpr int kLongestWaitMs = 60'000;
// A game quits in well under this; a name still taken after it is held by something else.
constexpr int kLongestQueueMs = 30'000;

}  // namespace

DesktopShower::DesktopShower(engine::FileSystem& files, engine::Log& log, NotificationBus& bus,
                             const std::string& folder, std::string iconPath)
    : files_(files),
      log_(log),
      bus_(bus),
      path_(engine::JoinPath(folder, ShownNotifications::kFileName)),
      iconPath_(std::move(iconPath)) {
  const engine::FileRead read = files_.ReadRegularFile(path_, kMaxShownBytes);
  if (read.bytes) shown_ = ShownNotifications::Parse(*read.bytes);
}

void DesktopShower::ShowDue(const std::vector<FileNotificationService::Scheduled>& scheduled,
                            const engine::LocalDateTime& now) {
  for (const FileNotificationService::Scheduled* s : DueNotifications(scheduled, shown_, now)) {
    std::string error;
    const uint32_t serverId = bus_.Notify(s->notification.title, s->notification.text, iconPath_, &error);
    // Shown or refused, it counts as handled for this fire time: a refusing server is not asked again and again.
    shown_.entries.push_back({s->id, s->notification.fireTime, serverId, serverId != 0});
    dirty_ = true;
    if (serverId == 0) {
      if (!std::exchange(failed_, true))
        log_.Warning(std::string(kPrefix) + "Notification with ID:" + std::to_string(s->id) +
                     " cannot be shown on the desktop: " + error);
    } else {
      log_.Info(std::string(kPrefix) + "Notification with ID:" + std::to_string(s->id) + " is shown on the desktop");
    }
  }
}

void DesktopShower::Withdraw(int32_t id) {
  for (ShownNotification& e : shown_.entries)
    if (e.id == id && e.open) {
      bus_.Close(e.serverId);
      e.open = false;
      dirty_ = true;
    }
}

std::optional<int32_t> DesktopShower::IdOf(uint32_t serverId) {
  const ShownNotification* e = shown_.ByServerId(serverId);
  return e ? std::optional<int32_t>(e->id) : std::nullopt;
}

void DesktopShower::Closed(uint32_t serverId) {
  if (ShownNotification* e = shown_.ByServerId(serverId)) {
    e->open = false;
    dirty_ = true;
  }
}

void DesktopShower::Save(const std::vector<FileNotificationService::Scheduled>& scheduled) {
  if (!dirty_) return;
  dirty_ = false;
  shown_.Prune(scheduled);
  std::string error;
  if (!files_.WriteAtomic(path_, shown_.Text(), files_.durableWrites, &error))
    log_.Error(std::string(kPrefix) + "What was shown cannot be written to " + path_ + ": " + error);
}

DesktopNotificationService::DesktopNotificationService(engine::FileSystem& files, engine::Log& log,
                                                       const std::string& folder, std::optional<int32_t> openedBy,
                                                       std::string iconPath, std::vector<std::string> notifierCommand,
                                                       std::function<engine::LocalDateTime()> now)
    : log_(log),
      file_(files, log, engine::JoinPath(folder, FileNotificationService::kFileName), openedBy),
      notifierCommand_(std::move(notifierCommand)),
      now_(std::move(now)) {
  std::string why;
  bus_ = NotificationBus::Connect(&why);
  if (!bus_) {
    log_.Info(std::string(kPrefix) + "No session bus (" + why +
              "): notifications are scheduled but not shown on the desktop");
    return;
  }
  // A notifier left by the last run of this folder ends: the game shows its notifications itself now.
  bus_->OwnFolderName(folder, /*asNotifier=*/false);
  shower_ = std::make_unique<DesktopShower>(files, log, *bus_, folder, std::move(iconPath));
  bus_->onClosed = [this](uint32_t serverId) { shower_->Closed(serverId); };
  bus_->onDefaultAction = [this](uint32_t serverId) {
    if (auto id = shower_->IdOf(serverId))
      log_.Info(std::string(kPrefix) + "Notification with ID:" + std::to_string(*id) +
                " was clicked while the game is open");
  };
}

DesktopNotificationService::~DesktopNotificationService() {
  // The clock may be gone by now: only what is kept is written.
  file_.Flush();
  if (shower_) shower_->Save(file_.scheduled());
}

void DesktopNotificationService::Cancel(int32_t id) {
  file_.Cancel(id);
  recheck_ = true;
  if (shower_) shower_->Withdraw(id);
}

void DesktopNotificationService::Flush() {
  file_.Flush();
  if (!shower_) return;
  bus_->Dispatch(0);
  const engine::LocalDateTime now = now_();
  const int64_t nowMs = engine::MillisecondsSinceZero(now);
  if (!handedOver_ && (recheck_ || nowMs >= nextDueMs_)) {
    shower_->ShowDue(file_.scheduled(), now);
    const auto next = MillisecondsToNextDue(file_.scheduled(), shower_->shown(), now);
    nextDueMs_ = next ? nowMs + *next : INT64_MAX;
    recheck_ = false;
  }
  shower_->Save(file_.scheduled());
}

void DesktopNotificationService::HandOver() {
  if (!shower_ || handedOver_) return;
  Flush();
  handedOver_ = true;
  const engine::LocalDateTime now = now_();
  const bool due = MillisecondsToNextDue(file_.scheduled(), shower_->shown(), now).has_value();
  if (!due && !shower_->shown().AnyOpen(now)) return;
  StartProgramDetached(notifierCommand_);
  log_.Info(std::string(kPrefix) + "The notifier shows the notifications still due after the game has quit");
}

int RunNotifier(const std::string& folder, const std::string& iconPath, const std::vector<std::string>& gameCommand,
                engine::Log& log) {
  std::string why;
  std::unique_ptr<NotificationBus> bus = NotificationBus::Connect(&why);
  if (!bus) {
    log.Info(std::string(kPrefix) + "No session bus (" + why + "): the notifier ends");
    return 1;
  }
  engine::FileSystem files;
  const FileNotificationService schedule(
      files, log, engine::JoinPath(folder, FileNotificationService::kFileName), std::nullopt);
  DesktopShower shower(files, log, *bus, folder, iconPath);
  bool owner = false, done = false;
  bus->onNameAcquired = [&] { owner = true; };
  // Once owned, the name goes when the game starts again, a newer notifier comes or the bus goes away. Before,
  // this only says the name is taken: the notifier waits in the bus's queue behind the game that is quitting.
  bus->onNameLost = [&] { done = owner; };
  bus->onClosed = [&](uint32_t serverId) { shower.Closed(serverId); };
  bus->onDefaultAction = [&](uint32_t serverId) {
    const auto id = shower.IdOf(serverId);
    if (!id) return;
    log.Info(std::string(kPrefix) + "Notification with ID:" + std::to_string(*id) + " was clicked: the game starts");
    std::vector<std::string> args = gameCommand;
    args.insert(args.end(), {"--opened-by-notification", std::to_string(*id)});
    StartProgramDetached(args);
  };
  bus->OwnFolderName(folder, /*asNotifier=*/true);
  const engine::Clock clock;
  int waited = 0;
  while (!done) {
    int wait = 1000;  // while a game still holds the name, as it quits
    if (!owner && (waited += wait) > kLongestQueueMs) {
      log.Warning(std::string(kPrefix) + "The data folder's notifier name stays taken: the notifier ends");
      break;
    }
    if (owner) {
      shower.ShowDue(schedule.scheduled(), clock.Now());
      shower.Save(schedule.scheduled());
      const engine::LocalDateTime now = clock.Now();
      const auto next = MillisecondsToNextDue(schedule.scheduled(), shower.shown(), now);
      if (!next && !shower.shown().AnyOpen(now)) break;
      wait = static_cast<int>(std::clamp<int64_t>(next.value_or(kLongestWaitMs), 1, kLongestWaitMs));
    }
    bus->Dispatch(wait);
  }
  shower.Save(schedule.scheduled());
  log.Info(std::string(kPrefix) + "The notifier ends: " +
           (done ? "the game started again" : "nothing is due or open any more"));
  return 0;
}

void StartProgramDetached(const std::vector<std::string>& args) {
  // Everything the children use is made before the fork: between fork and exec only system calls run.
  std::vector<std::string> all = {"cuisine-quiz"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    setsid();  // a session of its own: the terminal or launcher that started the game can go
    if (fork() == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      close_range(3, ~0u, 0);  // none of the game's files, its folder's lock least of all
      execv("/proc/self/exe", argv.data());
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

}  // namespace platform
