// The records as compact JSON text: one object whose keys are the field names
// in declared order. Applying a text to a record is all or nothing: a named
// field takes the stored value, a missing field keeps its value, unknown keys
// are ignored, and when any part of the text is wrong the record is left
// exactly as it was and error says what was wrong. A player record whose
// maxSilverKey would be below 1 is wrong too; a text nested more than 16
// levels deep or holding more than 100,000 values is refused before it is
// parsed, so no damaged file makes the reader build an enormous tree. Lists
// are replaced whole (but see ApplySavedJson). What is over the bounds of
// record_limits.h is not a reason to lose the record: a list of more than
// kMaxListEntries keeps its first ones and a text longer than kMaxTextBytes
// is cut, and warning says where and how much (the rest applies as usual).
#pragma once

#include <string>
#include <string_view>

#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"
#include "records/question_sprites_data.h"

namespace records {

std::string ToJson(const GameData& record);
std::string ToJson(const CategoryData& record);
std::string ToJson(const QuestionData& record);
std::string ToJson(const QuestionSpritesData& record);

bool ApplyJson(std::string_view text, GameData& record, std::string* error, std::string* warning = nullptr);
bool ApplyJson(std::string_view text, CategoryData& record, std::string* error, std::string* warning = nullptr);
bool ApplyJson(std::string_view text, QuestionData& record, std::string* error, std::string* warning = nullptr);
// A save's questions onto the questions the game ships: entry i applies to question i and the list keeps its
// shipped length, so a newer game's extra questions stay; saved entries past the shipped ones are left out and
// warning says so.
bool ApplySavedJson(std::string_view text, QuestionData& record, std::string* error, std::string* warning);
bool ApplyJson(std::string_view text, QuestionSpritesData& record, std::string* error);

// A cuisine file the game ships, read with one parse: its questions, then their pictures (the same
// entries under "questions", read as a picture record's "questionSprites"). Each applies as above;
// the pictures are not read when the questions are wrong, and error says what was wrong.
struct CuisineRead {
  bool questions = false;
  bool pictures = false;
  std::string error;
};
CuisineRead ApplyCuisineJson(std::string_view text, QuestionData& questions, QuestionSpritesData& pictures);

}  // namespace records
