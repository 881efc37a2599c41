#include "notifications/pull_answer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace notifications {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A value as the log shows it: at most 40 bytes.
std::string Clipped(std::string_view text) {
  return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 37)) + "...";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberCharacter(char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

// A number as JSON writes it: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool IsJsonNumber(std::string_view t) {
  size_t p = 0;
  auto digits = [&] {
    const size_t from = p;
    while (p < t.size() && IsDigit(t[p])) ++p;
    return p > from;
  };
  if (p < t.size() && t[p] == '-') ++p;
  if (p < t.size() && t[p] == '0')
    ++p;
  else if (!digits())
    return false;
  if (p < t.size() && t[p] == '.' && (++p, !digits())) return false;
  if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    ++p;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
    if (!digits()) return false;
  }
  return p == t.size();
}

// The body with every number that stands where a value may stand put in
// quotes. The game takes every value as its text, so a number needs no range:
// the parser would refuse one past the range of a double (1e400) and with it
// the whole answer, though the text is JSON. The document is the same as the
// parser makes of numbers read as strings; a number in a place where none
// may stand, or not written as JSON writes it, is left for the parser to refuse.
std::string QuoteNumbers(std::string_view body) {
  std::string out;
  out.reserve(body.size() + body.size() / 8);
  std::vector<char> open;  // '{' and '[' still open
  char last = 0;           // the last character outside strings and white space
  for (size_t i = 0; i < body.size();) {
    const char c = body[i];
    if (c == '"') {
      size_t end = i + 1;
      while (end < body.size() && body[end] != '"') end += body[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, body.size());
      out.append(body.substr(i, end - i));
      i = end;
      last = c;
      continue;
    }
    const bool valuePlace = last == 0 || last == ':' || last == '[' || (last == ',' && !open.empty() && open.back() == '[');
    if ((c == '-' || IsDigit(c)) && valuePlace) {
      size_t end = i;
      while (end < body.size() && IsNumberCharacter(body[end])) ++end;
      const std::string_view token = body.substr(i, end - i);
      if (IsJsonNumber(token))
        out.append("\"").append(token).append("\"");
      else
        out.append(token);
      i = end;
      last = '0';
      continue;
    }
    if (c == '{' || c == '[') open.push_back(c);
    if ((c == '}' || c == ']') && !open.empty()) open.pop_back();
    if (!IsSpace(c)) last = c;
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

int NestingDepth(std::string_view json, int limit) {
  int depth = 0, deepest = 0;
  const char* p = json.data();
  const char* const end = p + json.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      // To the closing quote: the next one not preceded by an odd run of backslashes.
      for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!quote) return deepest;
        size_t backslashes = 0;
        for (const char* b = quote; b > p && b[-1] == '\\'; --b) ++backslashes;
        p = quote + 1;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '{' || c == '[') {
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::shared_ptr<const PulledAnswer> ParsePulledAnswer(std::string body) {
  // Parsed in place, so the texts need no copies; a raw NUL byte (never valid
  // JSON) would end the text early, so it is refused first.
  if (body.empty() || body.find('\0') != std::string::npos) return nullptr;
  auto answer = std::make_shared<PulledAnswer>();
  answer->body = QuoteNumbers(body);
  // The parser's UTF-8 check takes every byte a character's first byte announces before it looks at them, so
  // a body ending part of the way into a character would be read up to three bytes past its end: those bytes
  // are NULs of our own (the text ends at the first one either way).
  answer->body.append(3, '\0');
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
  answer->document.ParseInsitu<kFlags>(answer->body.data());
  if (answer->document.HasParseError()) return nullptr;
  return answer;
}

std::optional<std::string_view> ValueText(const rapidjson::Value& entry, const char* key) {
  const auto it = entry.FindMember(key);
  if (it == entry.MemberEnd()) return std::nullopt;
  const rapidjson::Value& v = it->value;
  if (v.IsString()) return std::string_view(v.GetString(), v.GetStringLength());  // numbers too, as written
  if (v.IsBool()) return v.IsTrue() ? "true" : "false";
  return std::nullopt;
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  text = Trim(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<records::NotificationTimeFormat> ParseUnit(std::string_view text) {
  using F = records::NotificationTimeFormat;
  static const std::pair<std::string_view, F> kNames[] = {
      {"MILISECONDS", F::MILISECONDS}, {"SECONDS", F::SECONDS}, {"MINUTES", F::MINUTES}, {"HOURS", F::HOURS},
      {"DAYS", F::DAYS},               {"MONTHS", F::MONTHS},   {"YEARS", F::YEARS}};
  text = Trim(text);
  for (const auto& [name, unit] : kNames)
    if (text == name) return unit;
  if (const auto n = ParseWholeNumber(text)) return static_cast<F>(*n);
  return std::nullopt;
}

std::optional<bool> ParseFlag(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<PullEntry> ReadPullEntry(const rapidjson::Value& entry, bool turkish, std::string& error) {
  if (!entry.IsObject()) {
    error = "it is not an object";
    return std::nullopt;
  }
  // A required member, read through the parser for its kind.
  auto required = [&](const char* key, auto parse, const char* kind) -> decltype(parse(std::string_view())) {
    const auto text = ValueText(entry, key);
    if (!text) {
      const auto it = entry.FindMember(key);
      const char* what = it == entry.MemberEnd() ? nullptr
                         : it->value.IsNull()    ? "null"
                         : it->value.IsArray()   ? "a list"
                                                 : "an object";
      error = std::string("\"") + key + "\" is " + (what ? std::string(what) + ", not " + kind : "missing");
      return std::nullopt;
    }
    auto value = parse(*text);
    if (!value) error = std::string("\"") + key + "\" is \"" + Clipped(*text) + "\", not " + kind;
    return value;
  };
  // A text the player's record can't keep (it would make the save too large to be read back) makes the
  // entry unreadable.
  auto optionalText = [&](const char* key, std::string& out) {
    const std::string_view text = ValueText(entry, key).value_or("");
    if (text.size() > records::kMaxTextBytes) {
      error = std::string("\"") + key + "\" is " + std::to_string(text.size()) + " bytes long, more than " +
              std::to_string(records::kMaxTextBytes);
      return false;
    }
    out.assign(text);
    return true;
  };

  PullEntry e;
  const auto id = required("id", ParseWholeNumber, "a 32-bit whole number");
  if (!id) return std::nullopt;
  e.id = *id;
  if (!optionalText(turkish ? "title_tr" : "title_en", e.title)) return std::nullopt;
  if (!optionalText(turkish ? "desc_tr" : "desc_en", e.body)) return std::nullopt;
  const auto unit = required("time_format", ParseUnit, "a unit's name or number");
  if (!unit) return std::nullopt;
  e.unit = *unit;
  if (!optionalText("s_icon", e.smallIcon) || !optionalText("l_icon", e.largeIcon)) return std::nullopt;
  const auto time = required("time", ParseWholeNumber, "a 32-bit whole number");
  if (!time) return std::nullopt;
  e.time = *time;
  const auto deletable = required("isDeletable", ParseFlag, "true or false");
  if (!deletable) return std::nullopt;
  e.isDeletable = *deletable;
  return e;
}

}  // namespace notifications
