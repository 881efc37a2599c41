// Reading the notification web service's answer to a pull, which is outside
// input. The body may be at most 1 MiB long and nest objects and lists at
// most 64 deep, and its "result" may hold at most 1000 entries; it must be
// JSON in UTF-8 (RFC 8259: no NaN, no comments, no trailing text). Each entry's
// values are read as text: a JSON string gives its contents, a number (of any
// size: 1e400 too) or true/false its literal text; a missing member, null, an
// object or a list gives no text. Then, with white space around them ignored:
//   "id", "time"     decimal 32-bit whole numbers with an optional sign
//   "time_format"    a unit's name exactly as spelled (MINUTES) or its number
//   "isDeletable"    true or false in any letter case
// Titles and texts come from "title_tr"/"desc_tr" on a Turkish device and
// from "title_en"/"desc_en" on any other; a missing one gives an empty text.
// A text longer than records::kMaxTextBytes makes the entry unreadable: the
// player's record could not keep it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "records/game_data.h"
#include "records/record_limits.h"

namespace notifications {

constexpr size_t kMaxAnswerBytes = 1u << 20;
constexpr int kMaxAnswerDepth = 64;
constexpr size_t kMaxAnswerEntries = 1000;

struct PullEntry {
  int32_t id = 0;
  std::string title;
  std::string body;
  records::NotificationTimeFormat unit = records::NotificationTimeFormat::MILISECONDS;
  std::string smallIcon;
  std::string largeIcon;
  int32_t time = 0;
  bool isDeletable = false;
};

// A parsed answer: the document, whose texts point into the body it keeps
// (followed by three NUL bytes of padding).
struct PulledAnswer {
  std::string body;
  rapidjson::Document document;
};

// The deepest nesting of objects and lists in a JSON text, counting no further than limit + 1.
int NestingDepth(std::string_view json, int limit);
// The body parsed; nothing when it is not JSON. Check its length and nesting first.
std::shared_ptr<const PulledAnswer> ParsePulledAnswer(std::string body);

std::optional<std::string_view> ValueText(const rapidjson::Value& entry, const char* key);
std::optional<int32_t> ParseWholeNumber(std::string_view text);
std::optional<records::NotificationTimeFormat> ParseUnit(std::string_view text);
std::optional<bool> ParseFlag(std::string_view text);

// One entry, its members read in the order above; nothing, with the reason
// in error, when "id", "time_format", "time" or "isDeletable" is missing or unreadable.
std::optional<PullEntry> ReadPullEntry(const rapidjson::Value& entry, bool turkish, std::string& error);

}  // namespace notifications
