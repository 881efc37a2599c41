#include "platform/file_notification_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/log.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

Json ChannelJson(const engine::NotificationChannel& c) {
  return {{"id", c.id},
          {"title", c.title},
          {"description", c.description},
          {"importance", c.importance},
          {"canBypassDnd", c.canBypassDnd},
          {"canShowBadge", c.canShowBadge},
          {"enableLights", c.enableLights},
          {"enableVibration", c.enableVibration},
          {"lockScreenVisibility", c.lockScreenVisibility},
          {"vibrationPattern", c.vibrationPattern}};
}

Json ScheduledJson(const FileNotificationService::Scheduled& s) {
  const engine::LocalNotification& n = s.notification;
  return {{"id", s.id},
          {"channel", s.channel},
          {"title", n.title},
          {"text", n.text},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"fireTime", engine::ToIsoText(n.fireTime)},
          {"intentData", n.intentData}};
}

std::optional<FileNotificationService::Scheduled> ReadScheduled(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto id = j.find("id");
  const auto fire = j.find("fireTime");
  if (id == j.end() || !id->is_number_integer() || fire == j.end() || !fire->is_string()) return std::nullopt;
  const auto n = id->get<int64_t>();
  const auto fireTime = engine::ParseIsoText(fire->get<std::string>());
  if (n < INT32_MIN || n > INT32_MAX || !fireTime) return std::nullopt;
  auto text = [&](const char* key) {
    const auto v = j.find(key);
    return v != j.end() && v->is_string() ? v->get<std::string>() : std::string();
  };
  return FileNotificationService::Scheduled{
      static_cast<int32_t>(n), text("channel"),
      {text("title"), text("text"), text("smallIcon"), text("largeIcon"), *fireTime, text("intentData")}};
}

}  // namespace

FileNotificationService::FileNotificationService(engine::FileSystem& files, engine::Log& log, std::string path,
                                                 std::optional<int32_t> openedBy)
    : files_(files), log_(log), path_(std::move(path)) {
  Load();
  if (openedBy) {
    opened_ = engine::OpenedNotification{*openedBy, "", {}};
    for (const Scheduled& s : scheduled_)
      if (s.id == *openedBy) opened_ = engine::OpenedNotification{s.id, s.channel, s.notification};
  }
}

void FileNotificationService::Load() {
  if (!files_.Exists(path_)) return;
  // The data folder is outside input: only a regular file of a sane size is read (never a pipe or a device).
  const engine::FileRead read = files_.ReadRegularFile(path_, kMaxFileBytes);
  const Json doc = read.bytes ? Json::parse(*read.bytes, nullptr, false) : Json();
  const auto list = doc.is_object() ? doc.find("notifications") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    const std::string why = !read.bytes        ? read.error
                            : doc.is_discarded() ? "it is not JSON"
                            : !doc.is_object()   ? "it is not a JSON object"
                                                 : "it holds no list \"notifications\"";
    log_.Error("The scheduled notifications in " + path_ + " cannot be read (" + why + "); starting with none");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    if (auto s = ReadScheduled((*list)[i]))
      scheduled_.push_back(std::move(*s));
    else
      log_.Error("Scheduled notification " + std::to_string(i) + " in " + path_ + " cannot be read; it is left out");
  }
}

void FileNotificationService::RegisterChannel(const engine::NotificationChannel& channel) {
  auto same = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
  if (same != channels_.end())
    *same = channel;
  else
    channels_.push_back(channel);
  dirty_ = true;
}

void FileNotificationService::Cancel(int32_t id) {
  dirty_ |= std::erase_if(scheduled_, [id](const Scheduled& s) { return s.id == id; }) > 0;
}

void FileNotificationService::Schedule(const engine::LocalNotification& notification, const std::string& channel,
                                       int32_t id) {
  Scheduled s{id, channel, notification};
  auto same = std::find_if(scheduled_.begin(), scheduled_.end(), [id](auto& e) { return e.id == id; });
  if (same != scheduled_.end())
    *same = std::move(s);
  else
    scheduled_.push_back(std::move(s));
  dirty_ = true;
}

void FileNotificationService::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  Json doc = {{"channels", Json::array()}, {"notifications", Json::array()}};
  for (const auto& c : channels_) doc["channels"].push_back(ChannelJson(c));
  for (const auto& s : scheduled_) doc["notifications"].push_back(ScheduledJson(s));
  std::string error;
  const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!files_.WriteAtomic(path_, text, files_.durableWrites, &error))
    log_.Error("The scheduled notifications cannot be written to " + path_ + ": " + error);
}

}  // namespace platform
