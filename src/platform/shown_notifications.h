// What the desktop's notification server has been shown of the scheduled
// notifications, kept in the data folder (notifications-shown.json) so that
// the game and the notifier that outlives it show each one once for its fire
// time, and can withdraw or answer a click on one the other showed. A
// notification scheduled again for another fire time is shown again then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calendar.h"
#include "platform/file_notification_service.h"

namespace platform {

struct ShownNotification {
  int32_t id = 0;
  engine::LocalDateTime fireTime;
  uint32_t serverId = 0;  // the notification server's own number for it
  bool open = true;       // not yet closed on the desktop
};

struct ShownNotifications {
  static constexpr const char* kFileName = "notifications-shown.json";
  std::vector<ShownNotification> entries;

  // Entries that can't be read are left out; a text that is no such record gives none.
  static ShownNotifications Parse(std::string_view text);
  std::string Text() const;

  bool Shown(int32_t id, const engine::LocalDateTime& fireTime) const;
  // The open entry the server knows by this number.
  ShownNotification* ByServerId(uint32_t serverId);
  // Whether one is open that was shown for less than a day: the notifier waits that long for its click. (A
  // server that restarted, or a new login, never tells of the close of the ones it had.)
  bool AnyOpen(const engine::LocalDateTime& now) const;
  static constexpr int64_t kWaitForClickMs = 86'400'000;
  // Keeps the entries whose notification is still scheduled for that fire time, or still open.
  void Prune(const std::vector<FileNotificationService::Scheduled>& scheduled);
};

// The scheduled notifications due at now that were not shown for their fire time, in the schedule's order.
std::vector<const FileNotificationService::Scheduled*> DueNotifications(
    const std::vector<FileNotificationService::Scheduled>& scheduled, const ShownNotifications& shown,
    const engine::LocalDateTime& now);
// Milliseconds from now to the earliest later fire time not yet shown; nothing when none is left.
std::optional<int64_t> MillisecondsToNextDue(const std::vector<FileNotificationService::Scheduled>& scheduled,
                                            const ShownNotifications& shown, const engine::LocalDateTime& now);

}  // namespace platform
