// The banner and interstitial adverts: showing an interstitial with a chance,
// or not at all when none has loaded, a new one after every close, the
// controller's calls when the network returns, and the switch that turns them
// off at start or during play.
#include <gtest/gtest.h>

#include "rewards/rewards_fixture.h"

namespace {

class BannerAndInterstitial : public cqtest::RewardsTest {};

TEST_F(BannerAndInterstitial, AChanceOfOneShowsALoadedInterstitialEveryTimeAndANewOneLoadsAfterEachClose) {
  StartRewards();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    cqtest::FakeAdsSdk::Interstitial* shown = sdk.interstitial;
    shown->FinishLoad();
    Frames(1);
    banners().ShowInterstitialAd(1);
    EXPECT_EQ(shown->shows, 1);
    shown->Close();
    Frames(1);
    EXPECT_EQ(sdk.interstitialsMade, i + 2) << "the next one is made at the close";
    ASSERT_NE(sdk.interstitial, nullptr);
    EXPECT_EQ(sdk.interstitial->loads, 1);
    EXPECT_TRUE(sdk.interstitial->childDirected);
  }
}

TEST_F(BannerAndInterstitial, WithNothingLoadedAnInterstitialShowsNothingAndNoLoadStarts) {
  StartRewards();
  for (int i = 0; i < 5; ++i) banners().ShowInterstitialAd(1);
  EXPECT_EQ(sdk.interstitial->shows, 0);
  EXPECT_EQ(sdk.interstitial->loads, 1);
  EXPECT_EQ(sdk.interstitialsMade, 1);
}

TEST_F(BannerAndInterstitial, AReturningNetworkMakesANewBannerAndInterstitial) {
  StartRewards();
  NetworkReturns();
  ASSERT_NE(sdk.banner, nullptr);
  EXPECT_EQ(sdk.banner->unitId, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(sdk.banner->size.width, 320);
  EXPECT_EQ(sdk.banner->size.height, 50);
  EXPECT_EQ(sdk.banner->position, engine::ads::AdPosition::Top);
  EXPECT_EQ(sdk.banner->loads, 1);
  EXPECT_EQ(sdk.interstitialsMade, 2);
  EXPECT_EQ(sdk.rewardedMade, 2);
  NetworkReturns();
  EXPECT_EQ(sdk.bannersMade, 2) << "one banner at a time: the earlier one is released";
}

// An interstitial on screen is kept (never replaced or released) while the network comes back; the new
// one asked for then is made once it has closed or failed to show.
TEST_F(BannerAndInterstitial, AnInterstitialOnScreenIsKeptWhenTheNetworkReturns) {
  StartRewards();
  for (const bool failsToShow : {false, true}) {
    SCOPED_TRACE(failsToShow ? "it fails to show" : "it is closed");
    cqtest::FakeAdsSdk::Interstitial* shown = sdk.interstitial;
    shown->FinishLoad();
    Frames(1);
    const int made = sdk.interstitialsMade;
    banners().ShowInterstitialAd(1);
    ASSERT_EQ(shown->shows, 1);
    NetworkReturns();
    EXPECT_EQ(sdk.interstitialsMade, made);
    EXPECT_EQ(sdk.interstitial, shown) << "still there";
    if (failsToShow)
      shown->FailShow();
    else
      shown->Close();
    Frames(1);
    EXPECT_EQ(sdk.interstitialsMade, made + 1);
    ASSERT_NE(sdk.interstitial, nullptr);
    EXPECT_EQ(sdk.interstitial->loads, 1);
  }
}

TEST_F(BannerAndInterstitial, AdvertsRemovedAtStartSwitchTheComponentOff) {
  player().adsRemoved = true;
  StartRewards();
  EXPECT_FALSE(banners().enabled());
  EXPECT_EQ(sdk.interstitialsMade, 0);
  NetworkReturns();
  EXPECT_EQ(sdk.bannersMade, 0);
  EXPECT_EQ(sdk.interstitialsMade, 0);
  EXPECT_EQ(sdk.rewardedMade, 2) << "rewarded adverts stay";
}

TEST_F(BannerAndInterstitial, AdvertsRemovedDuringPlayStopEveryLaterOneAndHideTheBannerAtOnce) {
  StartRewards();
  NetworkReturns();
  sdk.interstitial->FinishLoad();
  Frames(1);
  ASSERT_TRUE(sdk.banner->shown);
  ads().RemoveAds();
  EXPECT_FALSE(sdk.banner->shown) << "the banner on screen goes at once";
  banners().ShowInterstitialAd(1);
  EXPECT_EQ(sdk.interstitial->shows, 0);
  banners().ShowBannerAd();
  EXPECT_FALSE(sdk.banner->shown);
  NetworkReturns();
  EXPECT_EQ(sdk.bannersMade, 1);
  EXPECT_EQ(sdk.interstitialsMade, 2);
  // A question's end asks for an interstitial no more.
  Enter(0, 0);
  Tap(0), Tap(2), Tap(4);
  Frames(1);
  EXPECT_EQ(sdk.interstitial->shows, 0);
}

TEST_F(BannerAndInterstitial, AQuestionsEndShowsALoadedInterstitialWithItsChance) {
  StartRewards();
  sdk.interstitial->FinishLoad();
  Frames(1);
  int shows = 0;
  // Passed: one in six; failed: one in four. Over many plays some come, never more than one a play.
  for (int play = 0; play < 60; ++play) {
    sdk.interstitial->loaded = true;
    const int before = sdk.interstitial->shows;
    Enter(0, 0);
    question(0, 0).isQuestionAnswered = false;
    game().SetQuestion();
    if (play % 2)
      Tap(0), Tap(2), Tap(4);
    else
      Tap(1), Tap(3), Tap(5);
    Frames(1);
    const int shown = sdk.interstitial->shows - before;
    EXPECT_LE(shown, 1);
    shows += shown;
    if (shown) {
      // The player closes it; the next one loads.
      sdk.interstitial->Close();
      Frames(1);
    }
    game().CloseAllPopUps();
  }
  EXPECT_GT(shows, 3);
  EXPECT_LT(shows, 30);
}

}  // namespace
