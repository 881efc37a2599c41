// The starting contents of the records, shipped as JSON files in the assets:
//   data/gamedata.json       the player record
//   data/categorydata.json   the category record
//   data/cuisines/<name>.json:
//     {"questions": [ {question fields..., "questionImage": ..., "questionOptions": [six pictures]}, ... ]}
//     each entry gives one question and its pictures, so the two lists stay parallel.
//     (name: "basic", "turkish", "japan", "french", "italy", "germany", "india", "china", "mexico",
//     "thailand", "lebanon")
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

// Fills records with the starting contents: eleven question and picture records, one per cuisine.
void LoadStartingRecords(const engine::Resources& resources, engine::Log& log, GameRecords& records);

}  // namespace records
