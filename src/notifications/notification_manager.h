// The game's local notifications. Their texts and timings come from the
// notification web service; the manager schedules them with the phone's
// notification service and remembers each in the player's record
// (notificationsANDROID), so that the next start knows what to withdraw.
// A deletable notification lives until the next start; an undeletable one
// survives starts and can only be replaced by a deletable entry of the same
// identifier.
//
// Created: claims Instance (a second manager removes its own object). First
// run, in this order:
//   1. registers the channel "android_channel"
//   2. reports the notification through which the app was opened, if any
//   3. cancels every deletable record's notification and logs it, in list order
//   4. drops the deletable records (undeletable ones stay, in their order)
//   5. starts the pull
//
// The exchange: three signed GET requests to
// https://<notificationHost>/dishmaze/gameNotificationsAndroid.php, each a
// routine that sends in its first step and finishes when the answer is back:
//   ?action=getNotifications&apiKey=S&time=T
//   ?action=notificationSent&apiKey=S&user_Id=U&notification_Id=N&time=T
//   ?action=notificationClicked&apiKey=S&user_Id=U&notification_Id=N&time=T
// T is the time text: the local time of day in the culture's long time
// format, ":" and the milliseconds ("14:05:09:7"). S is ApiPassword of
// applicationId + the action + (U + N for the reports) + T. Every query value
// is percent-encoded. With no notificationHost each routine logs one warning
// and finishes without a request. A request that fails is logged here with
// its reason (a report's as a warning, and without its address); the answer
// to a report is never read. Every log line starts with "<Notification Manager>".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/component.h"
#include "engine/digest.h"
#include "engine/notification_service.h"
#include "engine/routine.h"
#include "records/game_data.h"

namespace engine {
struct WebReply;
}

namespace notifications {

struct PulledAnswer;  // pull_answer.h

class NotificationManager : public engine::ComponentOf<NotificationManager> {
 public:
  static constexpr const char* kTypeName = "NotificationManager";
  static inline NotificationManager* Instance = nullptr;

  static constexpr const char* kPath = "/dishmaze/gameNotificationsAndroid.php";
  // The intent data of every notification.
  static constexpr const char* kIntentData = R"({"title": "Notification 1", "data": "200"})";

  // --- set in the scene ---
  std::string notificationHost;  // host with an optional ":port"; empty: not configured
  std::string applicationId;     // begins every signature key
  records::GameData* gameData = nullptr;  // the player's record: its identifier and the notifications kept

  // The parsed answer of the last pull (null until one arrives, and for a body that is not JSON).
  std::shared_ptr<const PulledAnswer> androidNotificationsData;

  // The player identifier (userId of the player's record; empty without one).
  std::string UserID() const;
  // The signature of a key: SHA-1 of the lowercase hexadecimal MD5 of its UTF-8 bytes, in lowercase hexadecimal.
  std::string ApiPassword(const std::string& encryptionKey) const;

  // The pull: fetches the entries and schedules each one.
  engine::Routine PullAndCreateAndroidNotification();
  // Reports that the notification was handed to the notification service.
  engine::Routine AndroidNotificationSentCallback(int32_t notificationId);
  // Reports that the app was opened through the notification.
  engine::Routine AndroidNotificationRecievedCallback(int32_t notificationId);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Schedules one notification and records it; false when its fire time is
  // out of range or the record already keeps records::kMaxListEntries
  // notifications, which ends the pull. Called while the pull's answer is read.
  bool CreateAndroidNotification(int32_t notificationId, const std::string& title, const std::string& description,
                                 const std::string& smallIconId, const std::string& largeIconId,
                                 records::NotificationTimeFormat timeFormat, int32_t time,
                                 const std::string& channelId, bool isDeletable);
  // The pull's second step: the answer read and scheduled, or why there is none logged.
  void ReadPullAnswer(const engine::WebReply& reply);
  engine::Routine Report(const char* action, int32_t notificationId, bool logAddress, const char* posted);
  std::string TimeText() const;
  // https://host/path?action=... and the parameters in their order, each value percent-encoded.
  std::string Address(const char* action, std::initializer_list<std::pair<const char*, std::string>> query) const;
  void Run(engine::Routine routine);

  engine::Digest md5_{"MD5"};
  engine::Digest sha1_{"SHA1"};
  // While the pull's answer is read: the identifiers that undeletable records hold.
  std::unordered_set<int32_t> undeletable_;
  engine::NotificationChannel anc{"android_channel", "Android Channel", "Generic Notifications", 3, false, false,
                                  false, false, 0, {}};
};

}  // namespace notifications
