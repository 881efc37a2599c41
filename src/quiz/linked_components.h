// What the quiz asks of the adverts and game-services parts of the game. Those
// parts sit above the quiz, so the quiz knows them only through this
// interface: the scene's assembly hands the controller an implementation
// (GameManager::links). Each call goes to that part's component; while the
// scene holds none (that part is not in the game yet, or its object has
// gone), the call does nothing.
#pragma once

namespace quiz {

class LinkedComponents {
 public:
  virtual ~LinkedComponents() = default;

  // Rewarded adverts.
  virtual void CreateAndLoadRewardedAd() = 0;
  // Banner and interstitial adverts.
  virtual void BannerAd() = 0;
  virtual void InterstitialAd() = 0;
  // Shows a loaded interstitial when a draw from 0 to showChance - 1 is 0.
  virtual void ShowInterstitialAd(int showChance) = 0;
  // Switches the banner and interstitial component off (adverts removed).
  virtual void SwitchOffGoogleAds() = 0;
  // Game services.
  // The player's star total to the leaderboard (the game services read it from the player's record).
  virtual void AddScoreToLeaderboard() = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
  // Unlocks the achievement of the cuisine with this category index (none for BASIC).
  virtual void UnlockCuisineAchievement(int categoryIndex) = 0;
};

namespace linked {

// The name of a cuisine's achievement constant of GPGSIds, by category index; nullptr for BASIC
// and for an index outside 0 to 10.
const char* CuisineAchievement(int categoryIndex);

}  // namespace linked
}  // namespace quiz
