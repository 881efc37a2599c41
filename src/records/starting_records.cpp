/*
 * Fills the records a game starts with from data files reached through engine::Resources.
 * LoadStartingRecords reads the player and category records, then one file per cuisine for its
 * questions and pictures, then the cook pictures; the per-cuisine lists all have kCategoryCount
 * entries, so one index means the same cuisine in each. A missing or damaged file is logged and
 * loading goes on with the next. No result is returned, so callers learn of a failure from the log
 * or the records themselves.
 */
#include "records/starting_records.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "records/cuisines.h"
#include "records/record_json.h"

namespace records {
namespace {

constexpr const char* kPrefix = "<Starting data> ";

std::optional<std::string> ReadFile(const engine::Resources& resources, engine::Log& log, const std::string& path) {
  auto text = resources.LoadText(path);
  if (!text) log.Error(std::string(kPrefix) + "Missing data file " + path);
  return text;
}

template <class Record>
bool Apply(engine::Log& log, const std::string& path, std::string_view text, Record& record) {
  std::string error;
  if (ApplyJson(text, record, &error)) return true;
  log.Error(std::string(kPrefix) + "Damaged data file " + path + " (" + error + ")");
  return false;
}

// False when the file is missing or damaged. The reason is logged by then, and record is as it
// was, because ApplyJson changes nothing when it fails.
template <class Record>
bool LoadFile(const engine::Resources& resources, engine::Log& log, const std::string& path, Record& record) {
  const auto text = ReadFile(resources, log, path);
  return text && Apply(log, path, *text, record);
}

// The cook pictures, one per category index. Entries that are texts are kept even when the list is wrong
// elsewhere; a cuisine whose entry is missing or wrong has no cook picture.
void LoadCooks(const engine::Resources& resources, engine::Log& log, std::vector<std::string>& cooks) {
  const std::string path = "data/cooks.json";
  cooks.assign(kCategoryCount, std::string{});
  const auto text = ReadFile(resources, log, path);
  if (!text) return;
  // With exceptions off, a text that doesn't parse gives a discarded value, which is not an
  // object, so the check below catches it too.
  const auto j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const auto list = j.is_object() ? j.find("cookSprite") : j.end();
  if (!j.is_object() || list == j.end() || !list->is_array()) {
    log.Error(std::string(kPrefix) + "Damaged data file " + path + " (expected a list \"cookSprite\")");
    return;
  }
  bool wrong = list->size() != cooks.size();
  // Entries past kCategoryCount are ignored, and a list two short leaves the last two cooks as the
  // empty texts assigned above.
  for (size_t i = 0; i < list->size() && i < cooks.size(); ++i) {
    if ((*list)[i].is_string())
      cooks[i] = (*list)[i].get<std::string>();
    else
      wrong = true;
  }
  if (wrong)
    log.Error(std::string(kPrefix) + path + " should list " + std::to_string(kCategoryCount) +
              " cook pictures (texts), one per cuisine");
}

void LoadCuisine(const engine::Resources& resources, engine::Log& log, size_t index, QuestionData& questions,
                 QuestionSpritesData& pictures) {
  const std::string path = "data/cuisines/" + std::string(kCuisines[index].asset) + ".json";
  const auto text = ReadFile(resources, log, path);
  if (!text) return;
  const CuisineRead read = ApplyCuisineJson(*text, questions, pictures);
  if (!read.questions || !read.pictures)
    log.Error(std::string(kPrefix) + "Damaged data file " + path + " (" + read.error + ")");
  // A question whose pictures are wrong leaves the cuisine empty rather than with lists out of step.
  if (!read.pictures) questions = QuestionData{};
}

}  // namespace

std::string_view CuisineName(Categories category) {
  const Cuisine* cuisine = CuisineAt(static_cast<int>(category));
  return cuisine ? cuisine->asset : std::string_view{};
}

void LoadStartingRecords(const engine::Resources& resources, engine::Log& log, GameRecords& records) {
  LoadFile(resources, log, "data/gamedata.json", records.gameData);
  // A wrong count is only logged: the categories stay as the file gave them.
  if (LoadFile(resources, log, "data/categorydata.json", records.categoryData) &&
      records.categoryData.categories.size() != kCategoryCount)
    log.Error(std::string(kPrefix) + "data/categorydata.json lists " +
              std::to_string(records.categoryData.categories.size()) + " cuisines instead of " +
              std::to_string(kCategoryCount));
  // Sized before the loop, which passes references to the entries; starting empty also keeps a
  // failed cuisine from showing an earlier call's questions.
  records.questionData.assign(kCategoryCount, QuestionData{});
  records.questionSpriteData.assign(kCategoryCount, QuestionSpritesData{});
  for (size_t i = 0; i < kCategoryCount; ++i)
    LoadCuisine(resources, log, i, records.questionData[i], records.questionSpriteData[i]);
  LoadCooks(resources, log, records.cookSprite);
}

}  // namespace records
