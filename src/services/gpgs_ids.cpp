/*
 * Reads the platform's identifiers for the leaderboard and achievements out of parsed settings.
 * One table pairs each settings name with a pointer to the member that holds its value, and both
 * the lookup by name and the reading go through it. Reading starts from the built-in placeholders
 * and overwrites them entry by entry, so a bad entry costs only itself.
 */
#include "services/gpgs_ids.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace services {
namespace {

constexpr const char* kSettingsKey = "gameServices";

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

const std::array<GPGSIds::Constant, 11>& GPGSIds::Constants() {
  // Holds member pointers, not values, so one table serves every GPGSIds object. The array's size
  // must match its rows: a spare element would have a null name, which the comparison in Named
  // cannot take.
  static const std::array<Constant, 11> kConstants = {{
      {"leaderboard_highscores", &GPGSIds::leaderboard_highscores},
      {"achievement_turkish_cuisine", &GPGSIds::achievement_turkish_cuisine},
      {"achievement_japanese_cuisine", &GPGSIds::achievement_japanese_cuisine},
      {"achievement_french_cuisine", &GPGSIds::achievement_french_cuisine},
      {"achievement_italian_cuisine", &GPGSIds::achievement_italian_cuisine},
      {"achievement_german_cuisine", &GPGSIds::achievement_german_cuisine},
      {"achievement_indian_cuisine", &GPGSIds::achievement_indian_cuisine},
      {"achievement_chinese_cuisine", &GPGSIds::achievement_chinese_cuisine},
      {"achievement_mexican_cuisine", &GPGSIds::achievement_mexican_cuisine},
      {"achievement_thai_cuisine", &GPGSIds::achievement_thai_cuisine},
      {"achievement_lebanese_cuisine", &GPGSIds::achievement_lebanese_cuisine},
  }};
  return kConstants;
}

const GPGSIds::Constant* GPGSIds::Named(std::string_view name) {
  for (const Constant& c : Constants())
    if (name == c.name) return &c;
  return nullptr;
}

const std::string* GPGSIds::Find(std::string_view name) const {
  const Constant* c = Named(name);
  // Points into this object, so the result must not outlive it.
  return c ? &(this->*c->value) : nullptr;
}

GPGSIds GPGSIds::FromSettings(const nlohmann::json& settings, engine::Log& log) {
  GPGSIds ids;
  // Settings without the object are normal and go unlogged. The test for the key must come first,
  // since [] on a const json needs the key to exist.
  if (!settings.is_object() || !settings.contains(kSettingsKey)) return ids;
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
    // Has to precede the get below, which throws on a value that is not a string.
    if (!IsIdentifier(value)) {
      log.Error(where + " is not an identifier (letters, digits, '-' and '_'); it keeps its placeholder");
      continue;
    }
    ids.*constant->value = value.get<std::string>();
  }
  return ids;
}

}  // namespace services
