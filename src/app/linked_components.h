// The links between the quiz and the parts of the game above it, both ways:
// the quiz's to the adverts and the game services (quiz/linked_components.h)
// and the rewarded adverts' to the quiz (rewards/quiz_link.h). Each call goes
// to that part's component through its Instance, and does nothing while the
// scene holds none.
#pragma once

#include "quiz/linked_components.h"
#include "rewards/quiz_link.h"

namespace app {

class LinkedComponents final : public quiz::LinkedComponents, public rewards::QuizLink {
 public:
  // The quiz's calls.
  void CreateAndLoadRewardedAd() override;
  void BannerAd() override;
  void InterstitialAd() override;
  void ShowInterstitialAd(int showChance) override;
  void SwitchOffGoogleAds() override;
  void AddScoreToLeaderboard() override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void UnlockCuisineAchievement(int categoryIndex) override;

  // The rewarded adverts' calls, to the game controller.
  void ShowLoadingPopUp() override;
  void HideLoadingPopUp() override;
  records::Question* CurrentQuestion() const override;
  void EnterQuestionAfterPopUp() override;
};

}  // namespace app
