/*
 * Settles which identifier the game sends for its leaderboard and achievements. Constants pairs
 * every name with a pointer to the member that holds its value, and both directions go through
 * Named over that table: FromSettings starts from the placeholders and overwrites the members the
 * settings name, while Find reads a member back by name. The table holds no values itself, so
 * separate GPGSIds objects share it and can still differ in their identifiers.
 */
#include "services/gpgs_ids.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "records/cuisines.h"

namespace services {
namespace {

constexpr const char* kSettingsKey = "gameServices";

// The ranges are spelled out in ASCII, so the result does not depend on the locale: "Ab-1" passes,
// "Ab 1" fails at the space.
bool IsIdentifier(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty()) return false;
  for (const char c : text)
    if (!(c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      return false;
  return true;
}

}  // namespace

const std::array<GPGSIds::Constant, GPGSIds::kConstantCount>& GPGSIds::Constants() {
  // The achievements' names are the cuisines' (records/cuisines.h), in category order; the fields follow it.
  using records::kCuisines;
  // Named reads each name up to its terminating null, so kConstantCount must match the rows: with
  // too few rows the array would still compile and end in null names.
  static const std::array<Constant, kConstantCount> kConstants = {{
      {"leaderboard_highscores", &GPGSIds::leaderboard_highscores},
      {kCuisines[1].achievement.data(), &GPGSIds::achievement_turkish_cuisine},
      {kCuisines[2].achievement.data(), &GPGSIds::achievement_japanese_cuisine},
      {kCuisines[3].achievement.data(), &GPGSIds::achievement_french_cuisine},
      {kCuisines[4].achievement.data(), &GPGSIds::achievement_italian_cuisine},
      {kCuisines[5].achievement.data(), &GPGSIds::achievement_german_cuisine},
      {kCuisines[6].achievement.data(), &GPGSIds::achievement_indian_cuisine},
      {kCuisines[7].achievement.data(), &GPGSIds::achievement_chinese_cuisine},
      {kCuisines[8].achievement.data(), &GPGSIds::achievement_mexican_cuisine},
      {kCuisines[9].achievement.data(), &GPGSIds::achievement_thai_cuisine},
      {kCuisines[10].achievement.data(), &GPGSIds::achievement_lebanese_cuisine},
  }};
  return kConstants;
}

const GPGSIds::Constant* GPGSIds::Named(std::string_view name) {
  for (const Constant& c : Constants())
    if (name == c.name) return &c;
  return nullptr;
}

// The pointer leads into this object, so it is valid only as long as the object is.
const std::string* GPGSIds::Find(std::string_view name) const {
  const Constant* c = Named(name);
  return c ? &(this->*c->value) : nullptr;
}

GPGSIds GPGSIds::FromSettings(const nlohmann::json& settings, engine::Log& log) {
  GPGSIds ids;
  if (!settings.is_object() || !settings.contains(kSettingsKey)) return ids;
  // Reading a missing key of a const object is undefined in this library, so the contains check
  // has to come first.
  const nlohmann::json& entries = settings[kSettingsKey];
  if (!entries.is_object()) {
    log.Error(std::string("Settings: \"") + kSettingsKey +
              "\" is not an object of identifiers; the game services keep their placeholders");
    return ids;
  }
  for (const auto& [name, value] : entries.items()) {
    const std::string where = std::string("Settings: ") + kSettingsKey + "." + name;
    const Constant* constant = Named(name);
    if (!constant) {
      log.Error(where + " names no leaderboard or achievement of the game; ignored");
      continue;
    }
    if (!IsIdentifier(value)) {
      log.Error(where + " is not an identifier (letters, digits, '-' and '_'); it keeps its placeholder");
      continue;
    }
    ids.*constant->value = value.get<std::string>();
  }
  return ids;
}

}  // namespace services
