// The records of one run of the game: made once when the process starts,
// filled from the starting data, and shared by reference with every scene
// (they outlive scene loads). Never copied.
#pragma once

#include <string>
#include <vector>

#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"
#include "records/question_sprites_data.h"

namespace records {

struct GameRecords {
  GameData gameData;
  CategoryData categoryData;
  std::vector<QuestionData> questionData;              // one per category index
  std::vector<QuestionSpritesData> questionSpriteData;  // parallel to questionData
  std::vector<std::string> cookSprite;                  // one cook picture per category index; never saved

  GameRecords() = default;
  GameRecords(const GameRecords&) = delete;
  GameRecords& operator=(const GameRecords&) = delete;
};

// The saved records as the save files hold their JSON text, one a line, each led by the record's name:
// "GameData {...}", "CategoryData {...}", "QuestionData[0] {...}", ...
std::vector<std::string> DumpLines(const GameRecords& records);

}  // namespace records
