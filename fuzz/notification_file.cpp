// The scheduled notifications' file, whatever it holds, read as the stand-in
// notification service reads it at the start: its reader builds only the
// members it knows while parsing, and must keep exactly the entries a plain
// parse of the whole document gives (a whole-number identifier in range, a
// fire time it can read; texts that are not strings read as empty). What the
// service writes back is within its size limit and reads again as the same
// entries. Patterns (repeated_input.h) reach the 4 MiB limit and thousands of
// entries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/calendar.h"
#include "engine/json_integer.h"
#include "memory_input.h"
#include "platform/file_notification_service.h"

namespace {

using platform::FileNotificationService;

// The path is in no folder that exists, so a copy of a damaged file is never made on the disk.
constexpr const char* kPath = "/nonexistent-cuisine-quiz-fuzz/notifications.json";

// The entries a plain parse of the whole document gives, or nullopt when it holds no list to read.
std::optional<std::vector<FileNotificationService::Scheduled>> PlainRead(const std::string& text) {
  if (text.size() > FileNotificationService::kMaxFileBytes) return std::nullopt;
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  const auto list = doc.find("notifications");
  if (list == doc.end() || !list->is_array()) return std::nullopt;
  std::vector<FileNotificationService::Scheduled> entries;
  for (const auto& j : *list) {
    if (!j.is_object()) continue;
    const auto id = j.find("id");
    const auto fire = j.find("fireTime");
    if (id == j.end() || fire == j.end() || !fire->is_string()) continue;
    const auto number = engine::WholeNumberIn<int32_t>(*id);
    const auto fireTime = engine::ParseIsoText(fire->get<std::string>());
    if (!number || !fireTime) continue;
    auto text = [&](const char* key) {
      const auto v = j.find(key);
      return v != j.end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    entries.push_back({*number, text("channel"),
                       {text("title"), text("text"), text("smallIcon"), text("largeIcon"), *fireTime, text("intentData")}});
  }
  return entries;
}

bool Same(const std::vector<FileNotificationService::Scheduled>& a, const std::vector<FileNotificationService::Scheduled>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto &x = a[i], &y = b[i];
    const auto &n = x.notification, &m = y.notification;
    if (x.id != y.id || x.channel != y.channel || n.title != m.title || n.text != m.text || n.smallIcon != m.smallIcon ||
        n.largeIcon != m.largeIcon || engine::ToIsoText(n.fireTime) != engine::ToIsoText(m.fireTime) ||
        n.intentData != m.intentData)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FileInput input(data, size, ',');
  engine::Log& log = input.log;
  const int& errors = input.errors;
  fuzzing::MemoryFile& file = input.file;
  const auto plain = PlainRead(file.bytes);

  std::vector<FileNotificationService::Scheduled> kept;
  {
    FileNotificationService service(file, log, kPath, std::nullopt);
    if (!plain) {
      // No list to read: nothing is kept, one line says so, and the file is left as it is (its copy cannot be
      // made here, so it is not replaced).
      if (!service.scheduled().empty() || errors != 1) __builtin_trap();
      service.RegisterChannel({"android_channel", "Reminders", "", 3});
      service.Flush();
      if (file.writes != 0) __builtin_trap();
      return 0;
    }
    if (!Same(service.scheduled(), *plain)) __builtin_trap();
    // The write-back: everything it kept, within the limit the next start reads.
    service.RegisterChannel({"android_channel", "Reminders", "", 3});
    service.Flush();
    if (file.writes != 1 || file.bytes.size() > FileNotificationService::kMaxFileBytes) __builtin_trap();
    kept = service.scheduled();  // less the oldest, when they would not fit
  }
  FileNotificationService again(file, log, kPath, std::nullopt);
  if (!Same(again.scheduled(), kept)) __builtin_trap();
  return 0;
}
