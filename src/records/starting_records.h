// The starting contents of the records, shipped as JSON files in the assets:
//   data/gamedata.json       the player record
//   data/categorydata.json   the category record
//   data/cuisines/<name>.json:
//     {"questions": [ {question fields..., "questionImage": ..., "questionOptions": [six pictures],
//                      "questionName": ...}, ... ]}
//     each entry gives one question and its pictures (with the translation key of the dish's name),
//     so the two lists stay parallel.
//     (name: "basic", "turkish", "japan", "french", "italy", "germany", "india", "china", "mexico",
//     "thailand", "lebanon")
//   data/cooks.json          {"cookSprite": [eleven pictures]}: the cook shown on a cuisine's
//                            three-star pop-up, in the order of Categories (GameRecords::cookSprite)
// Pictures are paths under the assets folder (assets/SOURCES.md lists where each comes from).
// Read once when the process starts. A missing or damaged file is logged as an
// error and leaves its records at their freshly made values; the others still load.
#pragma once

#include <string_view>

#include "engine/log.h"
#include "engine/resources.h"
#include "records/game_records.h"

namespace records {

// Asset name of a cuisine's file ("data/cuisines/turkish.json").
std::string_view CuisineName(Categories category);

// Fills records with the starting contents: eleven question and picture records and eleven cook
// pictures, one per cuisine. A wrong cook list keeps its good entries; the others stay empty.
void LoadStartingRecords(const engine::Resources& resources, engine::Log& log, GameRecords& records);

}  // namespace records
