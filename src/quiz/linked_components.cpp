#include "quiz/linked_components.h"

#include <array>
#include <cstddef>

#include "services/play_service.h"

namespace quiz::linked {

// The adverts are not part of the game yet: there is no component to reach,
// so each of their calls finds no Instance and does nothing.

void CreateAndLoadRewardedAd() {}
void BannerAd() {}
void InterstitialAd() {}
void ShowInterstitialAd(int /*showChance*/) {}
void SwitchOffGoogleAds() {}

// The game services: PlayService does nothing without an Instance or while the player is signed out.

// PlayService reads the controller's currentStars itself.
void AddScoreToLeaderboard(int /*stars*/) { services::PlayService::AddScoreToLeaderboard(); }
void ShowLeaderboardUI() { services::PlayService::ShowLeaderboardUI(); }
void ShowAchievementsUI() { services::PlayService::ShowAchievementsUI(); }

void UnlockCuisineAchievement(int categoryIndex) {
  const char* constant = CuisineAchievement(categoryIndex);
  const services::PlayService* play = services::PlayService::Instance;
  if (!constant || !play) return;
  if (const std::string* id = play->ids.Find(constant)) services::PlayService::UnlockAchievement(*id);
}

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
