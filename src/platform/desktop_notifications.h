// Local notifications on the desktop's real notification server. The
// schedule is kept as the stand-in keeps it (notifications.json in the data
// folder, platform/file_notification_service.h); on top of it, while the game
// runs, each notification is shown on the session bus at its fire time
// (checked at every frame's end), and one that is withdrawn is closed there
// too. When the game quits with notifications still due (or shown and not yet
// closed), it hands them to the data folder's notifier: the same program
// started as a process of its own (--notifier) that shows them at their time
// within the same login, starts the game as opened through a notification
// the player clicks, and ends when nothing is due or open any more, or when
// the game starts again and takes the folder's bus name from it. Without a
// session bus, one log line says so and the schedule is only kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/notification_service.h"
#include "platform/file_notification_service.h"
#include "platform/shown_notifications.h"

namespace engine {
class FileSystem;
class Log;
}  // namespace engine

namespace platform {

class NotificationBus;

// Shows a data folder's due notifications on the bus and keeps what it showed in the folder.
class DesktopShower {
 public:
  DesktopShower(engine::FileSystem& files, engine::Log& log, NotificationBus& bus, const std::string& folder,
                std::string iconPath);
  void ShowDue(const std::vector<FileNotificationService::Scheduled>& scheduled, const engine::LocalDateTime& now);
  // Closes every shown notification with this identifier.
  void Withdraw(int32_t id);
  // The identifier of the open notification the server knows by this number.
  std::optional<int32_t> IdOf(uint32_t serverId);
  void Closed(uint32_t serverId);
  // Writes the record when it changed, without what is neither scheduled nor open any more.
  void Save(const std::vector<FileNotificationService::Scheduled>& scheduled);
  const ShownNotifications& shown() const { return shown_; }

 private:
  engine::FileSystem& files_;
  engine::Log& log_;
  NotificationBus& bus_;
  std::string path_;
  std::string iconPath_;
  ShownNotifications shown_;
  bool dirty_ = false;
  bool failed_ = false;  // the server refused one: said once
};

class DesktopNotificationService final : public engine::NotificationService {
 public:
  // notifierCommand: the arguments after the program's path that start the folder's notifier.
  DesktopNotificationService(engine::FileSystem& files, engine::Log& log, const std::string& folder,
                             std::optional<int32_t> openedBy, std::string iconPath,
                             std::vector<std::string> notifierCommand, std::function<engine::LocalDateTime()> now);
  ~DesktopNotificationService() override;

  void RegisterChannel(const engine::NotificationChannel& channel) override { file_.RegisterChannel(channel); }
  std::optional<engine::OpenedNotification> LastOpenedNotification() override {
    return file_.LastOpenedNotification();
  }
  void Cancel(int32_t id) override;
  void Schedule(const engine::LocalNotification& notification, const std::string& channel, int32_t id) override {
    file_.Schedule(notification, channel, id);
    recheck_ = true;
  }
  void Flush() override;

  // At the quit moment: what is still due or open goes to the folder's notifier.
  void HandOver();
  bool onBus() const { return bus_ != nullptr; }

 private:
  engine::Log& log_;
  FileNotificationService file_;
  std::unique_ptr<NotificationBus> bus_;
  std::unique_ptr<DesktopShower> shower_;
  std::vector<std::string> notifierCommand_;
  std::function<engine::LocalDateTime()> now_;
  bool handedOver_ = false;
  // The schedule is looked through when it changed or when its next fire time has come, not every frame.
  bool recheck_ = true;
  int64_t nextDueMs_ = 0;
};

// The notifier of a data folder (see above): runs until its work is done; gameCommand holds the arguments
// that start the game on the same folder, to which --opened-by-notification ID is added.
int RunNotifier(const std::string& folder, const std::string& iconPath, const std::vector<std::string>& gameCommand,
                engine::Log& log);

// Starts this program again with the arguments, as a process of its own (its own session, no standard
// streams, none of this process's files).
void StartProgramDetached(const std::vector<std::string>& args);

}  // namespace platform
