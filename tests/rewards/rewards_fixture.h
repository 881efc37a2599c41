// The quiz's small scene with the rewards in it: the banner and interstitial
// component and the advert manager (on a hand-driven SDK), the offers (after
// each result, on the too-few-tickets pop-up, on the wheel screen, and two in
// the shop at once), a remove-adverts button, the burst templates, and the
// prize wheel with its disc, counters, turn button and prize pop-up.
#pragma once

#include <string>

#include "quiz/quiz_fixture.h"
#include "rewards/ad_button.h"
#include "rewards/ad_manager.h"
#include "rewards/fake_ads_sdk.h"
#include "rewards/fortune_wheel_manager.h"
#include "rewards/google_ads.h"

namespace cqtest {

class RewardsTest : public QuizTest {
 protected:
  RewardsTest();
  // The scene, its start, and one frame (the SDK's calls of the first run are made by then).
  void StartRewards(int frames = 1);

  rewards::AdManager& ads() { return *rewards::AdManager::Instance; }
  rewards::GoogleAds& banners() { return *rewards::GoogleAds::Instance; }
  rewards::FortuneWheelManager& wheel() { return *wheelManager; }
  engine::Button& Offer(const std::string& path);
  // The rewarded advert has loaded, and the frame that hears of it has run.
  void LoadRewarded();
  // Clicks an offer as the player does, then the advert plays through: the reward and the close, each heard in a frame.
  void WatchThrough(const std::string& offerPath);
  // The network goes and comes back: the controller asks for the adverts again.
  void NetworkReturns();
  // Top-level copies made from a template so far (burst copies are named "<template>(Clone)").
  int CopiesOf(const std::string& templateName) const;
  // A seed with which the engine's next draw from 0 to 11 is r.
  static uint64_t SeedDrawing(int r);

  FakeAdsSdk sdk;
  rewards::FortuneWheelManager* wheelManager = nullptr;
  engine::Object* disc = nullptr;
  engine::Button* removeAds = nullptr;
};

}  // namespace cqtest
