// The phone's local-notification service as the game uses it: channels,
// notifications scheduled under explicit identifiers, cancelling, and the
// notification through which the app was opened. The platform provides it;
// until then the engine keeps a silent one that schedules nothing and was
// never opened through a notification. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/calendar.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string title;
  std::string description;
  int importance = 3;  // none 0, low 2, default 3, high 4
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
  std::vector<int64_t> vibrationPattern;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  LocalDateTime fireTime;  // the zero date when none was set
  std::string intentData;  // handed back when the app is opened through it
};

struct OpenedNotification {
  int32_t id = 0;
  std::string channel;
  LocalNotification content;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Registering a channel again replaces it.
  virtual void RegisterChannel(const NotificationChannel& /*channel*/) {}
  // The notification through which the app was opened, if it was.
  virtual std::optional<OpenedNotification> LastOpenedNotification() { return std::nullopt; }
  // Withdraws the notification with this identifier, scheduled or shown; an unknown one is no error.
  virtual void Cancel(int32_t /*id*/) {}
  // Shows the notification at its fire time on the channel; a notification
  // already under the identifier is replaced.
  virtual void Schedule(const LocalNotification& /*notification*/, const std::string& /*channel*/, int32_t /*id*/) {}
  // At the end of every frame and at the quit moment: the changes reach the service.
  virtual void Flush() {}
};

}  // namespace engine
