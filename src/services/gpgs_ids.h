// The game's leaderboard and achievements as the game-services platform knows
// them: one identifier each, assigned by the platform when the game was
// registered there. The values come from the settings file's "gameServices"
// object, one entry per constant by its name:
//   "gameServices": {"leaderboard_highscores": "CgkI...", "achievement_turkish_cuisine": "CgkI...", ...}
// Without an entry a constant keeps its placeholder, which has the platform's
// form but belongs to no registration.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Log;
}

namespace services {

struct GPGSIds {
  std::string leaderboard_highscores = "CgkIAAAAAAAAEAIQAA";        // the player's star total
  std::string achievement_turkish_cuisine = "CgkIAAAAAAAAEAIQAQ";   // TURKISH opened
  std::string achievement_japanese_cuisine = "CgkIAAAAAAAAEAIQAg";  // JAPAN
  std::string achievement_french_cuisine = "CgkIAAAAAAAAEAIQAw";    // FRENCH
  std::string achievement_italian_cuisine = "CgkIAAAAAAAAEAIQBA";   // ITALY
  std::string achievement_german_cuisine = "CgkIAAAAAAAAEAIQBQ";    // GERMANY
  std::string achievement_indian_cuisine = "CgkIAAAAAAAAEAIQBg";    // INDIA
  std::string achievement_chinese_cuisine = "CgkIAAAAAAAAEAIQBw";   // CHINA
  std::string achievement_mexican_cuisine = "CgkIAAAAAAAAEAIQCA";   // MEXICO
  std::string achievement_thai_cuisine = "CgkIAAAAAAAAEAIQCQ";      // THAILAND
  std::string achievement_lebanese_cuisine = "CgkIAAAAAAAAEAIQCg";  // LEBANON

  struct Constant {
    const char* name;
    std::string GPGSIds::*value;
  };
  // The leaderboard and one achievement for each cuisine but the first.
  static constexpr size_t kConstantCount = 11;
  // Every constant with its name, the leaderboard first, then the achievements by category index.
  static const std::array<Constant, kConstantCount>& Constants();

  // The value of the constant with this name; nullptr for a name that is none of them.
  const std::string* Find(std::string_view name) const;

  // The placeholders overridden by the settings' "gameServices" entries. An
  // entry that is not an identifier (a non-empty text of letters, digits, '-'
  // and '_') is logged and the constant keeps its placeholder; an unknown
  // name is logged and ignored.
  static GPGSIds FromSettings(const nlohmann::json& settings, engine::Log& log);

 private:
  static const Constant* Named(std::string_view name);
};

}  // namespace services
