// A save file's JSON text applied to the three saved kinds of record, and to
// the shipped questions as the save manager applies a question file (the
// first byte picks which): applying is all or nothing, a refusal says why, and
// a record that took the text is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record_json.h"

namespace {

template <class Record>
void Check(std::string_view text, Record record) {
  const Record before = record;
  std::string error;
  if (!records::ApplyJson(text, record, &error)) {
    if (!(record == before) || error.empty()) __builtin_trap();
    return;
  }
  Record again{};
  if (!records::ApplyJson(records::ToJson(record), again, &error) || !(again == record)) __builtin_trap();
}

// As the save manager loads a question file: onto the shipped questions, whose number stays.
void CheckSaved(std::string_view text, const records::QuestionData& shipped) {
  records::QuestionData record = shipped;
  std::string error, warning;
  if (!records::ApplySavedJson(text, record, &error, &warning)) {
    if (!(record == shipped) || error.empty()) __builtin_trap();
    return;
  }
  if (record.questions.size() != shipped.questions.size()) __builtin_trap();
  records::QuestionData again = shipped;
  if (!records::ApplySavedJson(records::ToJson(record), again, &error, &warning) || !(again == record))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      records::GameData game;
      game.userId = "player";
      game.notificationsANDROID.push_back({true, 7, "title", "text", "small", "large",
                                           records::NotificationTimeFormat::HOURS});
      Check(text, game);
      break;
    }
    case 1: {
      records::CategoryData categories;
      categories.categories.push_back({records::Categories::JAPAN, true, 1});
      Check(text, categories);
      break;
    }
    default: {
      records::QuestionData questions;
      questions.questions.resize(2);
      questions.questions[0].questionInfo = "Info_Sushi";
      questions.questions[0].correctAnswerID = {1, 0, 1, 0, 1, 0};
      if (data[0] % 4 == 2)
        Check(text, questions);
      else
        CheckSaved(text, questions);
      break;
    }
  }
  return 0;
}
