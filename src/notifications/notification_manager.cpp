// The manager's life and the scheduling of one notification; the exchange
// with the web service is in notification_exchange.cpp.
#include "notifications/notification_manager.h"

#include "engine/engine.h"
#include "engine/instance.h"
#include "notifications/fire_time.h"
#include "notifications/log_prefix.h"
#include "records/record_limits.h"

namespace notifications {

void NotificationManager::Awake() { engine::ClaimInstance(Instance, *this); }

void NotificationManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void NotificationManager::Run(engine::Routine routine) { engine().routines().Start(std::move(routine), this); }

void NotificationManager::Start() {
  // A manager that did not get Instance must not go on: it would cancel, report and pull a second
  // time.
  if (Instance != this) return;
  engine::NotificationService& service = engine().notifications();
  // Comes before the pull, whose notifications are scheduled on this channel by its identifier.
  service.RegisterChannel(anc);
  // Stands ahead of the player check, so an opening is reported even without a record, with an
  // empty user identifier.
  if (const auto opened = service.LastOpenedNotification()) Run(AndroidNotificationRecievedCallback(opened->id));
  records::GameData* player = gameData;
  if (!player) {
    engine().log().Error(kLogPrefix + "There is no player record: notifications are neither withdrawn nor pulled");
    return;
  }
  auto& list = player->notificationsANDROID;
  // Cancelling needs the identifiers, so this loop must run before the records are erased;
  // otherwise the notifications would stay scheduled with nothing left to name them.
  for (const records::NotificationAndroid& record : list) {
    if (!record.isDeletable) continue;
    service.Cancel(record.id);
    engine().log().Info(kLogPrefix + "Notification with ID:" + std::to_string(record.id) + " will be deleted!");
  }
  std::erase_if(list, [](const records::NotificationAndroid& r) { return r.isDeletable; });
  // Started after the erase, which would otherwise also drop deletable records that the pull has
  // just added.
  Run(PullAndCreateAndroidNotification());
}

bool NotificationManager::CreateAndroidNotification(int32_t notificationId, const std::string& title,
                                                    const std::string& description, const std::string& smallIconId,
                                                    const std::string& largeIconId,
                                                    records::NotificationTimeFormat timeFormat, int32_t time,
                                                    const std::string& channelId, bool isDeletable) {
  records::GameData* player = gameData;
  if (!player) return false;
  auto& list = player->notificationsANDROID;
  const std::string id = std::to_string(notificationId);
  // The set settles whether the identifier is held; the walk only logs a warning for each matching
  // record. True lets the pull carry on with the next entry.
  if (undeletable_.count(notificationId)) {
    for (const records::NotificationAndroid& record : list)
      if (record.id == notificationId && !record.isDeletable)
        engine().log().Warning(kLogPrefix + "Already have undeletable notification with ID:" + id +
                               " at the Game Data!");
    return true;
  }

  // The record could not be saved and read back past this many: the pull ends here, as at an unreadable entry.
  if (list.size() >= records::kMaxListEntries) {
    engine().log().Error(kLogPrefix + "Notification with ID:" + id + " cannot be scheduled: the player's record " +
                         "already holds " + std::to_string(list.size()) + " notifications, the most it keeps; " +
                         "the pull ends here");
    return false;
  }
  // The identifier stays 0 until the notification has been scheduled.
  records::NotificationAndroid record{isDeletable, 0, title, description, smallIconId, largeIconId, timeFormat};
  engine::LocalNotification notification{title, description, smallIconId, largeIconId, {}, kIntentData};
  std::string error;
  // Worked out before anything is scheduled or recorded, so a time that cannot be represented
  // leaves both the service and the list as they were.
  const auto fireTime = FireTime(engine().clock().Now(), timeFormat, time, error);
  if (!fireTime) {
    engine().log().Error(kLogPrefix + "Notification with ID:" + id + " cannot be scheduled: " + error +
                         "; the pull ends here");
    return false;
  }
  notification.fireTime = *fireTime;
  engine().notifications().Schedule(notification, channelId, notificationId);
  record.id = notificationId;
  list.push_back(std::move(record));
  // Makes a later entry of the same answer see this identifier as held: an undeletable one is
  // skipped, a deletable one replaces it. Deletable identifiers are not entered, so a repeated
  // deletable entry is scheduled again and gets a second record.
  if (!isDeletable) undeletable_.insert(notificationId);
  // The report runs as its own routine; the pull does not wait for its answer before the next
  // entry.
  Run(AndroidNotificationSentCallback(notificationId));
  engine().log().Info(kLogPrefix + "Notification has created with ID:" + id + " and sent to Notification Center!");
  return true;
}

}  // namespace notifications
