#include "quiz/linked_components.h"

#include <array>
#include <cstddef>

#include "records/cuisines.h"
#include "services/play_service.h"
#include "rewards/ad_manager.h"
#include "rewards/google_ads.h"

namespace quiz::linked {

void CreateAndLoadRewardedAd() {
  if (auto* ads = rewards::AdManager::Instance) ads->CreateAndLoadRewardedAd();
}

void BannerAd() {
  if (auto* ads = rewards::GoogleAds::Instance) ads->BannerAd();
}

void InterstitialAd() {
  if (auto* ads = rewards::GoogleAds::Instance) ads->InterstitialAd();
}

void ShowInterstitialAd(int showChance) {
  if (auto* ads = rewards::GoogleAds::Instance) ads->ShowInterstitialAd(showChance);
}

void SwitchOffGoogleAds() {
  if (auto* ads = rewards::GoogleAds::Instance) ads->SetEnabled(false);
}


// The game services: PlayService does nothing without an Instance or while the player is signed out.

void AddScoreToLeaderboard() { services::PlayService::AddScoreToLeaderboard(); }
void ShowLeaderboardUI() { services::PlayService::ShowLeaderboardUI(); }
void ShowAchievementsUI() { services::PlayService::ShowAchievementsUI(); }

void UnlockCuisineAchievement(int categoryIndex) {
  const char* constant = CuisineAchievement(categoryIndex);
  const services::PlayService* play = services::PlayService::Instance;
  if (!constant || !play) return;
  if (const std::string* id = play->ids.Find(constant)) services::PlayService::UnlockAchievement(*id);
}

const char* CuisineAchievement(int categoryIndex) {
  const records::Cuisine* cuisine = records::CuisineAt(categoryIndex);
  // The table's texts are literals, each ending in '\0'.
  return cuisine && !cuisine->achievement.empty() ? cuisine->achievement.data() : nullptr;
}

}  // namespace quiz::linked
