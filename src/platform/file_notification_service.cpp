#include "platform/file_notification_service.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/json_integer.h"
#include "engine/kept_copy.h"
#include "engine/log.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;  // written with its keys in this order

// The names the reader looks at, whatever their depth. Every other member is left out while the file is
// parsed (its value is skipped, not built), so no object keeps more than these few keys and a file with
// hundreds of thousands of keys or entries loads in time proportional to its length.
bool IsReadName(std::string_view key) {
  static constexpr std::string_view kNames[] = {"notifications", "id",        "channel",  "title",     "text",
                                                "smallIcon",     "largeIcon", "fireTime", "intentData"};
  for (std::string_view name : kNames)
    if (key == name) return true;
  return false;
}

// Builds the document from the parser's events, leaving out the members above. (The library's own filtering
// parser looks through the whole enclosing list each time an object ends, which is quadratic in the entries.)
class ReadNamesOnly final : public nlohmann::json_sax<Json> {
 public:
  using json = Json;  // an ordered object's look-up is a walk, but no object holds more than the names above
  json document;

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    if (skipped_ > 0) return true;
    skipNext_ = !IsReadName(k);
    key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Where the next value goes; nullptr when it is left out.
  json* Slot() {
    if (skipped_ > 0 || std::exchange(skipNext_, false)) return nullptr;
    if (open_.empty()) return &document;
    json& in = *open_.back();
    if (in.is_array()) return &in.emplace_back();
    return &in[key_];  // a repeated member replaces the earlier one
  }
  template <class V>
  bool Put(V&& value) {
    if (json* slot = Slot()) *slot = json(std::forward<V>(value));
    return true;
  }
  bool Open(json empty) {
    json* slot = Slot();
    if (!slot) {
      ++skipped_;
      return true;
    }
    *slot = std::move(empty);
    open_.push_back(slot);  // stays put: only the innermost open container grows
    return true;
  }
  bool Close() {
    if (skipped_ > 0)
      --skipped_;
    else
      open_.pop_back();
    return true;
  }

  std::vector<json*> open_;
  std::string key_;
  bool skipNext_ = false;
  int skipped_ = 0;  // depth inside a value that is left out
};

Json ParseFile(const std::string& text) {
  ReadNamesOnly reader;
  if (!Json::sax_parse(text, &reader)) return Json();
  return std::move(reader.document);
}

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
  if (id == j.end() || fire == j.end() || !fire->is_string()) return std::nullopt;
  const auto n = engine::WholeNumberIn<int32_t>(*id);
  const auto fireTime = engine::ParseIsoText(fire->get<std::string>());
  if (!n || !fireTime) return std::nullopt;
  auto text = [&](const char* key) {
    const auto v = j.find(key);
    return v != j.end() && v->is_string() ? v->get<std::string>() : std::string();
  };
  return FileNotificationService::Scheduled{
      *n, text("channel"),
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
  // The data folder is outside input: only a regular file of a sane size is read (never a pipe or a device).
  const engine::FileRead read = files_.ReadRegularFile(path_, kMaxFileBytes);
  if (read.missing) return;
  const Json doc = read.bytes ? ParseFile(*read.bytes) : Json();
  const auto list = doc.is_object() ? doc.find("notifications") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    const std::string why = !read.bytes        ? read.error
                            : doc.is_discarded() || doc.is_null() ? "it is not JSON"
                            : !doc.is_object()   ? "it is not a JSON object"
                                                 : "it holds no list \"notifications\"";
    std::string kept, error;
    if (read.bytes || read.tooLarge) {
      // A file that was there is kept beside itself before this run writes its own.
      const std::string copy = path_ + ".damaged";
      if (files_.KeepCopy(path_, copy, &error))
        kept = "; the file is kept as " + copy;
      else
        kept = "; it cannot be kept as " + copy + " (" + error + ")";
    }
    if (kept.empty() || !error.empty()) {
      // Not read, nor kept: it stays as it is, and this run's notifications are not written.
      blocked_ = true;
      kept += ", and it is not replaced during this run";
    }
    log_.Error("The scheduled notifications in " + path_ + " cannot be read (" + why + "); starting with none" + kept);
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

std::string FileNotificationService::FileText() {
  Json doc = {{"channels", Json::array()}, {"notifications", Json::array()}};
  for (const auto& c : channels_) doc["channels"].push_back(ChannelJson(c));
  for (const auto& s : scheduled_) doc["notifications"].push_back(ScheduledJson(s));
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (text.size() <= kMaxFileBytes) return text;
  // Never a file that the next start would refuse: the same without indentation, and when even that is too
  // large, without the oldest notifications (as a phone drops what it can't keep), each entry measured once.
  Json& list = doc["notifications"];
  size_t total = doc.dump(-1, ' ', false, Json::error_handler_t::replace).size() + 1, dropped = 0;
  while (total > kMaxFileBytes && dropped < list.size())
    total -= list[dropped++].dump(-1, ' ', false, Json::error_handler_t::replace).size() + 1;
  if (dropped > 0) {
    log_.Warning("The scheduled notifications would be larger than " + std::to_string(kMaxFileBytes) + " bytes in " +
                 path_ + ": the " + std::to_string(dropped) + " oldest are dropped");
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(dropped));
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

void FileNotificationService::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  if (blocked_) return;  // said once, when the file was found
  std::string error;
  if (!files_.WriteAtomic(path_, FileText(), files_.durableWrites, &error))
    log_.Error("The scheduled notifications cannot be written to " + path_ + ": " + error);
}

}  // namespace platform
