#include "records/record_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json_integer.h"
#include "records/float_text.h"
#include "records/record_fields.h"
#include "records/record_limits.h"

namespace records {
namespace {

// Decimals are read as 32-bit, so a number too big for one shows as such.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Bounds on what a text may hold, so that a damaged file can't make the reader build an enormous tree. A
// record nests four levels at most (questions[i].correctAnswerID), and its longest list, the player's
// notifications, holds at most kMaxListEntries entries of eight values.
constexpr int kMaxDepth = 16;
constexpr size_t kMaxValues = 100000;

// Checks the text's nesting and number of values before it is parsed (an upper bound: every value after
// the first of its list or object follows a comma, and every list and object opens with a bracket).
bool CheckSize(std::string_view text, std::string* error) {
  int depth = 0;
  size_t values = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '"':  // a text's brackets and commas count for nothing
        for (++i; i < text.size() && text[i] != '"'; ++i)
          if (text[i] == '\\') ++i;
        break;
      case '[':
      case '{':
        if (++depth > kMaxDepth) {
          if (error) *error = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
          return false;
        }
        [[fallthrough]];
      case ',':
        if (++values > kMaxValues) {
          if (error) *error = "more than " + std::to_string(kMaxValues) + " values";
          return false;
        }
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

// Where in the text a value was wrong ("questions[2].correctAnswerID") and how.
struct ReadError {
  std::string path;
  std::string message;
  // What the text held that was left out or cut, the rest applied ("notificationsANDROID: ..."), each with
  // where it was; the first ones carry their place as it is known while the reader unwinds.
  std::vector<std::string> warnings;
  bool onShippedQuestions = false;  // a save's questions, applied to the shipped ones

  void Enter(std::string_view step) { Prefix(path, step); }
  // Puts the step in front of the places of the warnings from `from` on.
  void EnterWarnings(size_t from, std::string_view step) {
    for (size_t i = from; i < warnings.size(); ++i) {
      const size_t colon = warnings[i].find(": ");
      std::string place = colon == std::string::npos ? std::string() : warnings[i].substr(0, colon);
      const std::string rest = colon == std::string::npos ? warnings[i] : warnings[i].substr(colon + 2);
      Prefix(place, step);
      warnings[i] = place + ": " + rest;
    }
  }
  void Warn(std::string message) { warnings.push_back(": " + std::move(message)); }

 private:
  static void Prefix(std::string& place, std::string_view step) {
    if (!place.empty() && place.front() != '[') place.insert(place.begin(), '.');
    place.insert(0, step);
  }
};

// --- writing ---
// The text is written straight from the field lists (no JSON tree is built: a save must fit in a frame);
// only texts go through the JSON library, for their escapes.

void Write(std::string& out, int32_t v);
void Write(std::string& out, float v);
void Write(std::string& out, bool v);
void Write(std::string& out, const std::string& v);
template <class E>
  requires std::is_enum_v<E>
void Write(std::string& out, E v);
template <class T>
void Write(std::string& out, const std::vector<T>& v);
template <class T, size_t N>
void Write(std::string& out, const std::array<T, N>& v);
template <HasFieldList R>
void Write(std::string& out, const R& record);

void Write(std::string& out, int32_t v) {
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

void Write(std::string& out, float v) {
  // JSON has no infinities or NaN; such a value would make the whole file unreadable, so it is stored as 0.
  if (!std::isfinite(v)) v = 0.0f;
  const size_t start = out.size();
  AppendShortestFloat(out, v);
  // Decimals keep a decimal point ("0.0", "-80.0").
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void Write(std::string& out, bool v) { out += v ? "true" : "false"; }

void Write(std::string& out, const std::string& v) {
  // Texts that are not valid UTF-8 are written with replacement characters rather than failing the save.
  out += Json(v).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class E>
  requires std::is_enum_v<E>
void Write(std::string& out, E v) {
  Write(out, static_cast<int32_t>(v));
}

template <class Range>
void WriteList(std::string& out, const Range& items) {
  out += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    Write(out, item);
  }
  out += ']';
}

template <class T>
void Write(std::string& out, const std::vector<T>& v) {
  WriteList(out, v);
}

template <class T, size_t N>
void Write(std::string& out, const std::array<T, N>& v) {
  WriteList(out, v);
}

template <HasFieldList R>
void Write(std::string& out, const R& record) {
  out += '{';
  bool first = true;
  auto writeField = [&](const auto& field) {
    out += first ? "\"" : ",\"";
    first = false;
    out += field.name;
    out += "\":";
    Write(out, record.*(field.member));
  };
  std::apply([&](const auto&... field) { (writeField(field), ...); }, FieldList<R>::fields);
  out += '}';
}

template <HasFieldList R>
std::string WriteText(const R& record) {
  std::string out;
  Write(out, record);
  return out;
}

// --- reading ---

bool FromValue(const Json& j, int32_t& out, ReadError& error);
bool FromValue(const Json& j, float& out, ReadError& error);
bool FromValue(const Json& j, bool& out, ReadError& error);
bool FromValue(const Json& j, std::string& out, ReadError& error);
template <class E>
  requires std::is_enum_v<E>
bool FromValue(const Json& j, E& out, ReadError& error);
template <class T>
bool FromValue(const Json& j, std::vector<T>& out, ReadError& error);
bool FromValue(const Json& j, std::vector<Question>& out, ReadError& error);
template <class T, size_t N>
bool FromValue(const Json& j, std::array<T, N>& out, ReadError& error);
template <HasFieldList R>
bool FromValue(const Json& j, R& out, ReadError& error);

bool Fail(ReadError& error, std::string message) {
  error.message = std::move(message);
  return false;
}

bool FromValue(const Json& j, int32_t& out, ReadError& error) {
  if (!j.is_number_integer()) return Fail(error, "expected a whole number");
  const auto v = engine::WholeNumberIn<int32_t>(j);
  if (!v) return Fail(error, "whole number out of range");
  out = *v;
  return true;
}

bool FromValue(const Json& j, float& out, ReadError& error) {
  if (!j.is_number()) return Fail(error, "expected a number");
  const float v = j.get<float>();
  if (!std::isfinite(v)) return Fail(error, "number out of range");
  out = v;
  return true;
}

bool FromValue(const Json& j, bool& out, ReadError& error) {
  if (!j.is_boolean()) return Fail(error, "expected true or false");
  out = j.get<bool>();
  return true;
}

// A text longer than any the game writes (one edited by hand, or saved by an older game) is cut to the
// longest whole-character start that fits, so the record loads and is written back within the file's limit.
bool FromValue(const Json& j, std::string& out, ReadError& error) {
  if (!j.is_string()) return Fail(error, "expected a text");
  const std::string& text = j.get_ref<const std::string&>();
  const size_t keep = CutPoint(text.data(), text.size(), kMaxTextBytes);
  if (keep < text.size())
    error.Warn("a text of " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxTextBytes) +
               ", is cut to " + std::to_string(keep));
  out.assign(text, 0, keep);
  return true;
}

template <class E>
  requires std::is_enum_v<E>
bool FromValue(const Json& j, E& out, ReadError& error) {
  int32_t v = 0;
  if (!FromValue(j, v, error)) return false;
  out = static_cast<E>(v);
  return true;
}

// A list is replaced whole; each entry starts as a freshly made one. A list longer than any the game writes
// keeps its first kMaxListEntries entries (the oldest notifications), so that it costs no more than its tail.
template <class T>
bool FromValue(const Json& j, std::vector<T>& out, ReadError& error) {
  if (!j.is_array()) return Fail(error, "expected a list");
  const size_t keep = std::min(j.size(), kMaxListEntries);
  if (keep < j.size())
    error.Warn("a list of " + std::to_string(j.size()) + " entries, more than " + std::to_string(kMaxListEntries) +
               ", keeps its first " + std::to_string(keep));
  std::vector<T> fresh(keep);
  for (size_t i = 0; i < fresh.size(); ++i) {
    const size_t warned = error.warnings.size();
    if (!FromValue(j[i], fresh[i], error)) {
      error.Enter("[" + std::to_string(i) + "]");
      return false;
    }
    error.EnterWarnings(warned, "[" + std::to_string(i) + "]");
  }
  out = std::move(fresh);
  return true;
}

// A cuisine's saved questions apply to the questions the game ships, index by index: the list keeps its shipped
// length (a newer game may ship more questions than a save knows of), questions past the saved ones keep their
// starting values, and saved entries past the shipped ones are left out with a warning.
bool FromValue(const Json& j, std::vector<Question>& out, ReadError& error) {
  if (!error.onShippedQuestions) return FromValue<Question>(j, out, error);
  if (!j.is_array()) return Fail(error, "expected a list");
  std::vector<Question> merged = out;
  const size_t applied = std::min(merged.size(), j.size());
  for (size_t i = 0; i < applied; ++i) {
    const size_t warned = error.warnings.size();
    if (!FromValue(j[i], merged[i], error)) {
      error.Enter("[" + std::to_string(i) + "]");
      return false;
    }
    error.EnterWarnings(warned, "[" + std::to_string(i) + "]");
  }
  if (j.size() > merged.size())
    error.Warn(std::to_string(j.size() - merged.size()) + " saved question(s) beyond the game's " +
               std::to_string(merged.size()) + " are left out");
  out = std::move(merged);
  return true;
}

template <class T, size_t N>
bool FromValue(const Json& j, std::array<T, N>& out, ReadError& error) {
  if (!j.is_array() || j.size() != N) return Fail(error, "expected a list of " + std::to_string(N) + " entries");
  std::array<T, N> fresh{};
  for (size_t i = 0; i < N; ++i) {
    if (!FromValue(j[i], fresh[i], error)) {
      error.Enter("[" + std::to_string(i) + "]");
      return false;
    }
  }
  out = std::move(fresh);
  return true;
}

template <class R, class T>
bool FromField(const Json& object, const Field<R, T>& field, R& out, ReadError& error) {
  const auto it = object.find(std::string(field.name));
  if (it == object.end()) return true;  // a missing field keeps its value
  const size_t warned = error.warnings.size();
  if (FromValue(*it, out.*(field.member), error)) {
    error.EnterWarnings(warned, field.name);
    return true;
  }
  error.Enter(field.name);
  return false;
}

template <HasFieldList R>
bool FromValue(const Json& j, R& out, ReadError& error) {
  if (!j.is_object()) return Fail(error, "expected a JSON object");
  bool ok = true;
  std::apply([&](const auto&... field) { ((ok = ok && FromField(j, field, out, error)), ...); },
             FieldList<R>::fields);
  return ok;
}

// Rules of a whole record beyond the kinds of its values.
template <class R>
bool CheckRecord(const R&, ReadError&) {
  return true;
}

bool CheckRecord(const GameData& record, ReadError& error) {
  // The silver keys that make one gold key: with none, the key conversion would hand out a gold key every frame.
  if (record.maxSilverKey >= 1) return true;
  error.path = "maxSilverKey";
  return Fail(error, "must be 1 or more");
}

// The text parsed, or nothing (and error) when it is too large or deep, or not JSON.
std::optional<Json> ParseText(std::string_view text, std::string* error) {
  if (!CheckSize(text, error)) return std::nullopt;
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

template <HasFieldList R>
bool ApplyValue(const Json& j, R& record, std::string* error, std::string* warning = nullptr,
                bool onShippedQuestions = false) {
  // Everything is read into a scratch copy first, so a bad value never leaves the record half-changed.
  R scratch = record;
  ReadError e;
  e.onShippedQuestions = onShippedQuestions;
  if (!FromValue(j, scratch, e) || !CheckRecord(scratch, e)) {
    if (error) *error = e.path.empty() ? e.message : e.path + ": " + e.message;
    return false;
  }
  record = std::move(scratch);
  if (warning) {
    warning->clear();
    for (const std::string& w : e.warnings) {
      if (!warning->empty()) *warning += "; ";
      // A warning about the record itself has no place in front of it.
      *warning += w.starts_with(": ") ? w.substr(2) : w;
    }
  }
  return true;
}

template <HasFieldList R>
bool ApplyText(std::string_view text, R& record, std::string* error, std::string* warning = nullptr,
               bool onShippedQuestions = false) {
  const std::optional<Json> j = ParseText(text, error);
  return j && ApplyValue(*j, record, error, warning, onShippedQuestions);
}

}  // namespace

std::string ToJson(const GameData& record) { return WriteText(record); }
std::string ToJson(const CategoryData& record) { return WriteText(record); }
std::string ToJson(const QuestionData& record) { return WriteText(record); }
std::string ToJson(const QuestionSpritesData& record) { return WriteText(record); }

bool ApplyJson(std::string_view text, GameData& record, std::string* error, std::string* warning) {
  return ApplyText(text, record, error, warning);
}
bool ApplyJson(std::string_view text, CategoryData& record, std::string* error, std::string* warning) {
  return ApplyText(text, record, error, warning);
}
bool ApplyJson(std::string_view text, QuestionData& record, std::string* error, std::string* warning) {
  return ApplyText(text, record, error, warning);
}
bool ApplySavedJson(std::string_view text, QuestionData& record, std::string* error, std::string* warning) {
  return ApplyText(text, record, error, warning, true);
}
bool ApplyJson(std::string_view text, QuestionSpritesData& record, std::string* error) {
  return ApplyText(text, record, error);
}

CuisineRead ApplyCuisineJson(std::string_view text, QuestionData& questions, QuestionSpritesData& pictures) {
  CuisineRead read;
  const std::optional<Json> j = ParseText(text, &read.error);
  if (!j || !ApplyValue(*j, questions, &read.error)) return read;
  read.questions = true;
  Json sprites = Json::object();
  if (const auto it = j->find("questions"); it != j->end()) sprites["questionSprites"] = *it;
  read.pictures = ApplyValue(sprites, pictures, &read.error);
  return read;
}

}  // namespace records
