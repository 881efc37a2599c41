// The game-services stand-in's own screens, drawn over the game in the
// platform's look (not the game's): LeaderboardScreen with the player's best
// score and rank 1 of 1 on each leaderboard, AchievementsScreen with every
// achievement locked or unlocked. Each is a new top-level object over
// everything drawn before it, with its texts in the player's language, and
// takes every tap and the back key while it is open (the scene's modal
// widget, as an open list is); Button_Close or the back key closes it.
// Opening one closes the other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_lookup.h"

namespace engine {
class Scene;
}

namespace platform {


struct LeaderboardLine {
  std::string nameKey;
  std::optional<int64_t> best;  // none: no score submitted yet
};

struct AchievementLine {
  std::string nameKey;  // also the name of its row
  bool unlocked = false;
  int percent = 0;      // shown on a locked achievement that has some progress
};

void OpenLeaderboardScreen(engine::Scene& scene, const TextLookup& text, const std::vector<LeaderboardLine>& lines);
void OpenAchievementsScreen(engine::Scene& scene, const TextLookup& text, const std::vector<AchievementLine>& lines);

}  // namespace platform
