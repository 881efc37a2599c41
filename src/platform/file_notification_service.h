// The stand-in for the phone's notification service on the desktop build. It
// shows nothing: it keeps the registered channels and the scheduled
// notifications (identifier, channel, title, text, icons, fire time) in a
// JSON file in the data folder, where they can be listed and checked, and it
// hands back the notification through which the app was opened, as the
// launcher names it (--opened-by-notification ID). The file survives runs, as
// a phone keeps what was scheduled; the changes of a frame reach it at the
// frame's end. A file that can't be read is logged and the service starts
// empty; a damaged or too large one is kept beside itself as <name>.damaged
// first, and one that could not be read at all (or kept) is not replaced
// during the run. It never writes a file larger than it reads: over
// kMaxFileBytes the file is written without indentation, and past that the
// oldest notifications are dropped with a warning. Reading keeps only the
// members it knows, so any file within the limit loads in linear time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/notification_service.h"

namespace engine {
class FileSystem;
class Log;
}  // namespace engine

namespace platform {

class FileNotificationService final : public engine::NotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";
  static constexpr size_t kMaxFileBytes = 4u << 20;  // a larger file counts as damaged

  struct Scheduled {
    int32_t id = 0;
    std::string channel;
    engine::LocalNotification notification;
  };

  FileNotificationService(engine::FileSystem& files, engine::Log& log, std::string path,
                          std::optional<int32_t> openedBy);
  ~FileNotificationService() override { Flush(); }
  FileNotificationService(const FileNotificationService&) = delete;
  FileNotificationService& operator=(const FileNotificationService&) = delete;

  void RegisterChannel(const engine::NotificationChannel& channel) override;
  std::optional<engine::OpenedNotification> LastOpenedNotification() override { return opened_; }
  void Cancel(int32_t id) override;
  void Schedule(const engine::LocalNotification& notification, const std::string& channel, int32_t id) override;
  void Flush() override;

  // In the order in which they were first scheduled.
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }
  const std::vector<engine::NotificationChannel>& channels() const { return channels_; }

 private:
  void Load();
  // The file's text, at most kMaxFileBytes long.
  std::string FileText();

  engine::FileSystem& files_;
  engine::Log& log_;
  std::string path_;
  std::vector<engine::NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
  std::optional<engine::OpenedNotification> opened_;
  bool dirty_ = false;
  bool blocked_ = false;  // the file found at the start is neither read nor kept: it is not replaced
};

}  // namespace platform
