// The notification web service's answer to a pull, whatever it holds, read as
// the notification manager reads it: length, nesting, the JSON document, its
// "result" list and every entry in both languages. Nothing crashes, the
// nesting count agrees with the document, and every number read is the one
// written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "notifications/pull_answer.h"

namespace {

int Depth(const rapidjson::Value& v) {
  int deepest = 0;
  if (v.IsObject())
    for (const auto& member : v.GetObject()) deepest = std::max(deepest, Depth(member.value));
  else if (v.IsArray())
    for (const auto& item : v.GetArray()) deepest = std::max(deepest, Depth(item));
  else
    return 0;
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace notifications;
  std::string body(reinterpret_cast<const char*>(data), size);
  if (body.size() > kMaxAnswerBytes) return 0;
  const int depth = NestingDepth(body, kMaxAnswerDepth);
  if (depth < 0 || depth > kMaxAnswerDepth + 1) __builtin_trap();
  if (depth > kMaxAnswerDepth) return 0;
  const auto answer = ParsePulledAnswer(body);
  if (!answer) return 0;
  // A parsed document nests exactly as deep as the count before parsing said.
  if (Depth(answer->document) != depth) __builtin_trap();
  if (!answer->document.IsObject()) return 0;
  const auto result = answer->document.FindMember("result");
  if (result == answer->document.MemberEnd() || !result->value.IsArray()) return 0;
  const auto entries = result->value.GetArray();
  if (entries.Size() > kMaxAnswerEntries) return 0;
  for (const auto& value : entries) {
    for (const bool turkish : {false, true}) {
      std::string error;
      const auto entry = ReadPullEntry(value, turkish, error);
      if (!entry) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        break;
      }
      if (ParseWholeNumber(std::to_string(entry->id)) != entry->id ||
          ParseWholeNumber(std::to_string(entry->time)) != entry->time)
        __builtin_trap();
    }
  }
  return 0;
}
