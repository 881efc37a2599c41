#include "quiz/linked_components.h"

#include <array>
#include <cstddef>

namespace quiz::linked {

// The adverts and the game services are not part of the game yet: there is no
// component to reach, so each call finds no Instance and does nothing.

void CreateAndLoadRewardedAd() {}
void BannerAd() {}
void InterstitialAd() {}
void ShowInterstitialAd(int /*showChance*/) {}
void SwitchOffGoogleAds() {}
void AddScoreToLeaderboard(int /*stars*/) {}
void ShowLeaderboardUI() {}
void ShowAchievementsUI() {}

void UnlockCuisineAchievement(int /*categoryIndex*/) {}

const char* CuisineAchievement(int categoryIndex) {
  static constexpr std::array<const char*, 11> kByCategory = {
      nullptr,                          // BASIC
      "achievement_turkish_cuisine",   "achievement_japanese_cuisine", "achievement_french_cuisine",
      "achievement_italian_cuisine",   "achievement_german_cuisine",   "achievement_indian_cuisine",
      "achievement_chinese_cuisine",   "achievement_mexican_cuisine",  "achievement_thai_cuisine",
      "achievement_lebanese_cuisine",
  };
  if (categoryIndex < 0 || categoryIndex >= static_cast<int>(kByCategory.size())) return nullptr;
  return kByCategory[static_cast<std::size_t>(categoryIndex)];
}

}  // namespace quiz::linked
