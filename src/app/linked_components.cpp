/*
 * Forwards each call to whichever component stands behind its target's static Instance when the
 * call is made. The class stores no pointers and no state, so a component that is replaced needs
 * no relinking here. Advert calls are split between two components, and the game-services calls go
 * through static functions that make their own checks.
 */
#include "app/linked_components.h"

#include <string>

#include "engine/object.h"
#include "quiz/game_manager.h"
#include "rewards/ad_manager.h"
#include "rewards/google_ads.h"
#include "services/play_service.h"

namespace app {

void LinkedComponents::CreateAndLoadRewardedAd() {
  // The rewarded advert belongs to AdManager, while the four advert calls below go to GoogleAds;
  // either can be present without the other.
  if (auto* ads = rewards::AdManager::Instance) ads->CreateAndLoadRewardedAd();
}

void LinkedComponents::BannerAd() {
  if (auto* ads = rewards::GoogleAds::Instance) ads->BannerAd();
}

void LinkedComponents::InterstitialAd() {
  if (auto* ads = rewards::GoogleAds::Instance) ads->InterstitialAd();
}

void LinkedComponents::ShowInterstitialAd(int showChance) {
  if (auto* ads = rewards::GoogleAds::Instance) ads->ShowInterstitialAd(showChance);
}

void LinkedComponents::SwitchOffGoogleAds() {
  // Disables the component instead of destroying it; nothing in this class enables it again.
  if (auto* ads = rewards::GoogleAds::Instance) ads->SetEnabled(false);
}

// The game services: PlayService does nothing without an Instance or while the player is signed out.

void LinkedComponents::AddScoreToLeaderboard() { services::PlayService::AddScoreToLeaderboard(); }
void LinkedComponents::ShowLeaderboardUI() { services::PlayService::ShowLeaderboardUI(); }
void LinkedComponents::ShowAchievementsUI() { services::PlayService::ShowAchievementsUI(); }

void LinkedComponents::UnlockCuisineAchievement(int categoryIndex) {
  const char* constant = quiz::linked::CuisineAchievement(categoryIndex);
  const services::PlayService* play = services::PlayService::Instance;
  // Either can be null: the index may have no achievement constant, and Find must not be given a
  // null one.
  if (!constant || !play) return;
  // An identifier missing from the ids skips the unlock silently.
  if (const std::string* id = play->ids.Find(constant)) services::PlayService::UnlockAchievement(*id);
}

// The rewarded adverts' calls.

void LinkedComponents::ShowLoadingPopUp() {
  // The controller can exist without a loading pop-up, so both pointers are tested.
  if (auto* game = quiz::GameManager::Instance; game && game->loadingPopUp) game->loadingPopUp->Show();
}

void LinkedComponents::HideLoadingPopUp() {
  if (auto* game = quiz::GameManager::Instance; game && game->loadingPopUp) game->loadingPopUp->Hide();
}

records::Question* LinkedComponents::CurrentQuestion() const {
  const quiz::GameManager* game = quiz::GameManager::Instance;
  // Callers must handle nullptr, the answer while there is no controller.
  return game ? game->CurrentQuestion() : nullptr;
}

void LinkedComponents::EnterQuestionAfterPopUp() {
  if (auto* game = quiz::GameManager::Instance) game->EnterQuestionAfterPopUp();
}

}  // namespace app
