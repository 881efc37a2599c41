// The exchange with the notification web service: the signature, the time
// text, the three request routines and the reading of the pull's answer.
#include "engine/engine.h"
#include "engine/url.h"
#include "notifications/log_prefix.h"
#include "notifications/notification_manager.h"
#include "notifications/pull_answer.h"

namespace notifications {

std::string NotificationManager::UserID() const {
  const records::GameData* player = gameData;
  return player ? player->userId : std::string();
}

std::string NotificationManager::ApiPassword(const std::string& encryptionKey) const {
  return sha1_.Hex(md5_.Hex(encryptionKey));
}

std::string NotificationManager::TimeText() const {
  const engine::LocalDateTime now = engine().clock().Now();
  return engine().timeFormat().LongTime(now) + ":" + std::to_string(now.millisecond);
}

std::string NotificationManager::Address(const char* action,
                                         std::initializer_list<std::pair<const char*, std::string>> query) const {
  std::string url;
  url.reserve(160);
  url.append("https://").append(notificationHost).append(kPath).append("?action=").append(action);
  // Only the values are encoded. The action and the parameter names go in as they are, so they
  // must already be fit for a URL.
  for (const auto& [name, value] : query) {
    url.append("&").append(name).append("=");
    engine::AppendPercentEncoded(url, value);
  }
  return url;
}

engine::Routine NotificationManager::PullAndCreateAndroidNotification() {
  if (notificationHost.empty()) {
    engine().log().Warning(kLogPrefix + "No notificationHost is set: the getNotifications request is not sent");
    co_return;
  }
  // Read once for both the signature and the query: a second reading could differ by a
  // millisecond, and the signature would then not belong to the time sent.
  const std::string time = TimeText();
  const std::string signature = ApiPassword(applicationId + "getNotifications" + time);
  const std::string url = Address("getNotifications", {{"apiKey", signature}, {"time", time}});
  engine().log().Info(kLogPrefix + url);
  // The manager says itself what became of its requests, under its prefix.
  engine::WebAnswer answer = engine().web().Get({url, true, false});
  // The routine is suspended here until the reply is in. A failed request comes back the same way,
  // with its reason in reply.error, which ReadPullAnswer looks at first.
  const engine::WebReply reply = co_await answer;
  ReadPullAnswer(reply);
}

engine::Routine NotificationManager::AndroidNotificationSentCallback(int32_t notificationId) {
  return Report("notificationSent", notificationId, false, "Notification SENT info has posted to Server!");
}

engine::Routine NotificationManager::AndroidNotificationRecievedCallback(int32_t notificationId) {
  return Report("notificationClicked", notificationId, true, "Notification RECIEVED info has posted to Server!");
}

// The routine keeps action and posted as bare pointers and uses them again after the wait, so both
// must outlive the request. The string literals passed by the two callbacks do.
engine::Routine NotificationManager::Report(const char* action, int32_t notificationId, bool logAddress,
                                            const char* posted) {
  const std::string id = std::to_string(notificationId);
  if (notificationHost.empty()) {
    engine().log().Warning(kLogPrefix + "No notificationHost is set: the " + action + " request for ID:" + id +
                           " is not sent");
    co_return;
  }
  const std::string user = UserID();
  const std::string time = TimeText();
  // The pieces are joined without separators and in this order: applicationId "A", user "7" and
  // notification 12 give "AnotificationSent712" followed by the time text.
  const std::string signature = ApiPassword(applicationId + action + user + id + time);
  const std::string url =
      Address(action, {{"apiKey", signature}, {"user_Id", user}, {"notification_Id", id}, {"time", time}});
  if (logAddress) engine().log().Info(kLogPrefix + url);
  // Nobody reads the answer; a failure is told without the address.
  engine::WebAnswer answer = engine().web().Get({url, false, false});
  const engine::WebReply reply = co_await answer;
  if (!reply.error.empty()) engine().log().Warning(kLogPrefix + "The " + action + " request failed: " + reply.error);
  engine().log().Info(kLogPrefix + posted);
}

void NotificationManager::ReadPullAnswer(const engine::WebReply& reply) {
  engine::Log& log = engine().log();
  const std::string& body = reply.body;
  const std::string answer = kLogPrefix + "The answer to getNotifications ";
  // Cleared before any check, so a failed or refused pull does not leave the answer of an earlier
  // one behind. Once a body has parsed, the new answer stays set even if a later check turns it
  // down.
  androidNotificationsData = nullptr;
  if (!reply.error.empty()) {
    log.Error(kLogPrefix + "The getNotifications request failed: " + reply.error + ": nothing is scheduled");
    return;
  }
  // Size and nesting are checked on the raw text, before the parser is given the body.
  if (body.size() > kMaxAnswerBytes) {
    log.Error(answer + "is " + std::to_string(body.size()) + " bytes long, more than 1 MiB: nothing is scheduled");
    return;
  }
  if (NestingDepth(body, kMaxAnswerDepth) > kMaxAnswerDepth) {
    log.Error(answer + "nests deeper than " + std::to_string(kMaxAnswerDepth) + " levels: nothing is scheduled");
    return;
  }
  androidNotificationsData = ParsePulledAnswer(body);
  if (!androidNotificationsData) {
    log.Error(answer + (body.empty() ? "is empty" : "is not JSON") + ": nothing is scheduled");
    return;
  }
  // doc, result and entries all point into androidNotificationsData, which must therefore not be
  // replaced until the loop below is done.
  const rapidjson::Value& doc = androidNotificationsData->document;
  if (!doc.IsObject()) {
    log.Error(answer + "is not a JSON object: nothing is scheduled");
    return;
  }
  const auto result = doc.FindMember("result");
  // An object without "result" counts as nothing to schedule and ends the pull without a log line.
  if (result == doc.MemberEnd()) return;
  if (!result->value.IsArray()) {
    log.Error(answer + "has a \"result\" that is not a list: nothing is scheduled");
    return;
  }
  const auto& entries = result->value.GetArray();
  // Too long a list is refused whole, not cut to the limit.
  if (entries.Size() > kMaxAnswerEntries) {
    log.Error(answer + "has " + std::to_string(entries.Size()) + " entries, more than " +
              std::to_string(kMaxAnswerEntries) + ": nothing is scheduled");
    return;
  }
  records::GameData* player = gameData;
  if (!player) {
    log.Error(kLogPrefix + "There is no player record: the pulled notifications are not scheduled");
    return;
  }
  auto& list = player->notificationsANDROID;
  // Only an identifier in this set needs a walk through the list.
  undeletable_.clear();
  // Rebuilt from the record for each pull. From here on the erase below and the insert in
  // CreateAndroidNotification keep the set in step with the list, so an identifier repeated within
  // one answer is recognised too.
  for (const records::NotificationAndroid& record : list)
    if (!record.isDeletable) undeletable_.insert(record.id);
  const bool turkish = engine().systemLanguage() == "Turkish";
  // Entries are handled one at a time, and what is already scheduled stays. If entry 2 of 5 cannot
  // be read, entries 0 and 1 remain scheduled and 3 and 4 are not looked at.
  for (rapidjson::SizeType i = 0; i < entries.Size(); ++i) {
    std::string error;
    const auto entry = ReadPullEntry(entries[i], turkish, error);
    if (!entry) {
      log.Error(kLogPrefix + "Entry " + std::to_string(i) + " of the answer to getNotifications cannot be read: " +
                error + "; it and the entries after it are not scheduled");
      return;
    }
    // An undeletable entry stops at the first test and leaves the set alone. For a deletable one,
    // erase returns 1 if the identifier was held. It has to leave the set before
    // CreateAndroidNotification is called, which would otherwise skip the entry as already
    // present.
    if (entry->isDeletable && undeletable_.erase(entry->id)) {
      // The walk goes on to the end of the list, so several undeletable records with this
      // identifier are all removed. list.erase returns the next position, which is why only the
      // branch that keeps a record advances the iterator.
      for (auto it = list.begin(); it != list.end();) {
        if (it->isDeletable || it->id != entry->id) {
          ++it;
          continue;
        }
        engine().notifications().Cancel(entry->id);
        it = list.erase(it);
        log.Info(kLogPrefix + "Undeletable notification with ID:" + std::to_string(entry->id) +
                 " will be changed with deletable one!");
      }
    }
    // False ends the whole pull. An entry skipped because an undeletable record holds its
    // identifier returns true, so the entries after it still get their turn.
    if (!CreateAndroidNotification(entry->id, entry->title, entry->body, entry->smallIcon, entry->largeIcon,
                                   entry->unit, entry->time, "android_channel", entry->isDeletable))
      return;
  }
}

}  // namespace notifications
