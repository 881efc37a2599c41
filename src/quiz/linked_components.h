// What the quiz asks of the adverts and game-services parts of the game.
// Each call goes to that part's component through its Instance; while the
// scene holds none (that part is not in the game yet, or its object has
// gone), the call does nothing.
#pragma once

namespace quiz::linked {

// Rewarded adverts.
void CreateAndLoadRewardedAd();
// Banner and interstitial adverts.
void BannerAd();
void InterstitialAd();
// Shows a loaded interstitial when a draw from 0 to showChance - 1 is 0.
void ShowInterstitialAd(int showChance);
// Switches the banner and interstitial component off (adverts removed).
void SwitchOffGoogleAds();
// Game services.
// The player's star total to the leaderboard (the game services read it from the controller's records).
void AddScoreToLeaderboard();
void ShowLeaderboardUI();
void ShowAchievementsUI();
// Unlocks the achievement of the cuisine with this category index (none for BASIC).
void UnlockCuisineAchievement(int categoryIndex);

// The name of a cuisine's achievement constant of GPGSIds, by category index; nullptr for BASIC
// and for an index outside 0 to 10.
const char* CuisineAchievement(int categoryIndex);

}  // namespace quiz::linked
