/*
 * Turns the records into labelled JSON lines through ToJson, leaving out questionSpriteData and
 * cookSprite.
 */
#include "records/game_records.h"

#include "records/record_json.h"

namespace records {

std::vector<std::string> DumpLines(const GameRecords& records) {
  std::vector<std::string> lines;
  // The 2 covers the GameData and CategoryData lines; eleven question records make 13.
  lines.reserve(2 + records.questionData.size());
  lines.push_back("GameData " + ToJson(records.gameData));
  lines.push_back("CategoryData " + ToJson(records.categoryData));
  for (size_t i = 0; i < records.questionData.size(); ++i)
    lines.push_back("QuestionData[" + std::to_string(i) + "] " + ToJson(records.questionData[i]));
  return lines;
}

}  // namespace records
