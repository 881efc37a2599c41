/*
 * Turns the record of shown notifications into JSON text and back, and works out from it and the
 * schedule what to show now and how long to wait for the next. An entry matches a scheduled
 * notification by id and fire time together, so the same id at a new fire time counts as not
 * shown. DueNotifications and MillisecondsToNextDue split the unshown ones at now: the first takes
 * fire times up to and including it, the second those after it.
 */
#include "platform/shown_notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform {

ShownNotifications ShownNotifications::Parse(std::string_view text) {
  ShownNotifications shown;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // next check returns an empty record.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc.contains("shown") || !doc["shown"].is_array()) return shown;
  for (const nlohmann::json& e : doc["shown"]) {
    if (!e.is_object()) continue;
    const auto id = e.find("id"), fire = e.find("fireTime"), server = e.find("serverId"), open = e.find("open");
    // Types are checked before any get, which would throw on a mismatch; a negative or fractional
    // serverId drops the entry.
    if (id == e.end() || !id->is_number_integer() || fire == e.end() || !fire->is_string() || server == e.end() ||
        !server->is_number_unsigned() || open == e.end() || !open->is_boolean())
      continue;
    const auto n = id->get<int64_t>();
    const auto serverId = server->get<uint64_t>();
    const auto fireTime = engine::ParseIsoText(fire->get<std::string>());
    // Compared while still 64 bits wide: a serverId of 4294967296 would otherwise narrow to 0.
    if (n < INT32_MIN || n > INT32_MAX || serverId > UINT32_MAX || !fireTime) continue;
    shown.entries.push_back({static_cast<int32_t>(n), *fireTime, static_cast<uint32_t>(serverId), open->get<bool>()});
  }
  return shown;
}

std::string ShownNotifications::Text() const {
  nlohmann::json list = nlohmann::json::array();
  for (const ShownNotification& e : entries)
    list.push_back({{"id", e.id}, {"fireTime", engine::ToIsoText(e.fireTime)}, {"serverId", e.serverId},
                    {"open", e.open}});
  return nlohmann::json{{"shown", list}}.dump(2) + "\n";
}

bool ShownNotifications::Shown(int32_t id, const engine::LocalDateTime& fireTime) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const ShownNotification& e) { return e.id == id && e.fireTime == fireTime; });
}

ShownNotification* ShownNotifications::ByServerId(uint32_t serverId) {
  // The pointer leads into entries, so it is good only until that vector changes.
  for (ShownNotification& e : entries)
    if (e.open && e.serverId == serverId) return &e;
  return nullptr;
}

bool ShownNotifications::AnyOpen(const engine::LocalDateTime& now) const {
  const int64_t nowMs = engine::MillisecondsSinceZero(now);
  return std::any_of(entries.begin(), entries.end(), [&](const ShownNotification& e) {
    // The day runs from the fire time: one fired at noon stops counting at noon the next day
    // exactly.
    return e.open && engine::MillisecondsSinceZero(e.fireTime) + kWaitForClickMs > nowMs;
  });
}

void ShownNotifications::Prune(const std::vector<FileNotificationService::Scheduled>& scheduled) {
  // A closed entry must stay while its notification is scheduled, or DueNotifications would return
  // it again.
  std::erase_if(entries, [&](const ShownNotification& e) {
    return !e.open && std::none_of(scheduled.begin(), scheduled.end(), [&](const auto& s) {
      return s.id == e.id && s.notification.fireTime == e.fireTime;
    });
  });
}

std::vector<const FileNotificationService::Scheduled*> DueNotifications(
    const std::vector<FileNotificationService::Scheduled>& scheduled, const ShownNotifications& shown,
    const engine::LocalDateTime& now) {
  // These point into scheduled, which must outlive them unchanged.
  std::vector<const FileNotificationService::Scheduled*> due;
  for (const auto& s : scheduled)
    if (s.notification.fireTime <= now && !shown.Shown(s.id, s.notification.fireTime)) due.push_back(&s);
  return due;
}

std::optional<int64_t> MillisecondsToNextDue(const std::vector<FileNotificationService::Scheduled>& scheduled,
                                            const ShownNotifications& shown, const engine::LocalDateTime& now) {
  std::optional<int64_t> next;
  const int64_t nowMs = engine::MillisecondsSinceZero(now);
  for (const auto& s : scheduled) {
    // At 10:00:00, fire times 09:59:00, 10:00:05 and 10:01:00, none shown, give 5000.
    if (s.notification.fireTime <= now || shown.Shown(s.id, s.notification.fireTime)) continue;
    const int64_t wait = engine::MillisecondsSinceZero(s.notification.fireTime) - nowMs;
    if (!next || wait < *next) next = wait;
  }
  return next;
}

}  // namespace platform
