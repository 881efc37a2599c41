// The rewarded adverts: the SDK's set-up at the first run, the offers'
// interactable states, watching, the granting table with the current offer,
// closing and loading anew, a failure to show, removing the adverts, and SDK
// events that come from another thread.
#include <gtest/gtest.h>

#include <cctype>
#include <thread>

#include "engine/widgets/button.h"
#include "rewards/rewards_fixture.h"

namespace {

using cqtest::FakeAdsSdk;

// sdk.rewarded is the advert in use at that moment. Once one has closed, the next frame puts a
// new, unloaded one in its place, so a test calls LoadRewarded again before it needs an offer and
// reads the pointer afresh.
class RewardedAdverts : public cqtest::RewardsTest {};

TEST_F(RewardedAdverts, TheFirstRunConfiguresTheSdkAndLoadsARewardedAdvertAndAnInterstitial) {
  StartRewards();
  EXPECT_EQ(sdk.configurations, 1);
  EXPECT_TRUE(sdk.configuration.tagForChildDirectedTreatment);
  EXPECT_EQ(sdk.configuration.maxAdContentRating, engine::ads::MaxAdContentRating::G);
  // Stops the test on any other count, since the next line reads element 0.
  ASSERT_EQ(sdk.configuration.testDeviceIds.size(), 1u);
  const std::string& device = sdk.configuration.testDeviceIds[0];
  EXPECT_EQ(device.size(), 32u);
  // Digits and A to F pass, a to f do not. The cast matters because isxdigit is undefined for a
  // negative char.
  for (char ch : device) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)) && !std::islower(ch)) << device;
  EXPECT_EQ(sdk.initializations, 1);
  ASSERT_NE(sdk.rewarded, nullptr);
  EXPECT_EQ(sdk.rewarded->unitId, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(sdk.rewarded->loads, 1);
  EXPECT_TRUE(sdk.rewarded->childDirected);
  // One subscriber per event: with two, a single event would be handled twice.
  for (size_t n : {sdk.rewarded->OnAdLoaded.subscriberCount(), sdk.rewarded->OnAdFailedToLoad.subscriberCount(),
                   sdk.rewarded->OnAdOpening.subscriberCount(), sdk.rewarded->OnAdFailedToShow.subscriberCount(),
                   sdk.rewarded->OnUserEarnedReward.subscriberCount(), sdk.rewarded->OnAdClosed.subscriberCount()})
    EXPECT_EQ(n, 1u);
  ASSERT_NE(sdk.interstitial, nullptr);
  EXPECT_EQ(sdk.interstitial->unitId, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(sdk.interstitial->loads, 1);
  EXPECT_EQ(sdk.bannersMade, 0);
}

TEST_F(RewardedAdverts, OffersAreInteractableOnlyWithALoadedAdvertAndAfterAQuestionOnlyOnce) {
  StartRewards();
  Enter(0, 0);
  Tap(0), Tap(2), Tap(4);
  Frames(1);
  ASSERT_TRUE(game().threeStars->activeSelf());
  engine::Button& afterQuestion = Offer("ThreeStars/Button_AdSilverKey");
  EXPECT_FALSE(afterQuestion.interactable) << "nothing loaded yet";
  LoadRewarded();
  EXPECT_TRUE(afterQuestion.interactable);
  // Set by hand while the loaded advert stays as it is, so the flag alone accounts for the button
  // going off.
  question(0, 0).isAdWatched = true;
  Frames(1);
  EXPECT_FALSE(afterQuestion.interactable) << "this question's silver key was granted";

  // Two offers on one screen: both kept, whichever became active last.
  game().CloseAllPopUps();
  game().shopMenu->Show();
  Frames(1);
  EXPECT_TRUE(Offer("ShopMenu/Offer_SilverKey").interactable);
  EXPECT_TRUE(Offer("ShopMenu/Offer_PassTicket").interactable);
  // The close is handled in the frame that follows. The advert made then has not loaded, so both
  // offers go off together until LoadRewarded.
  sdk.rewarded->Close();  // closed elsewhere: a new advert loads
  Frames(1);
  EXPECT_FALSE(Offer("ShopMenu/Offer_SilverKey").interactable);
  EXPECT_FALSE(Offer("ShopMenu/Offer_PassTicket").interactable);
  LoadRewarded();
  EXPECT_TRUE(Offer("ShopMenu/Offer_SilverKey").interactable);
  EXPECT_TRUE(Offer("ShopMenu/Offer_PassTicket").interactable);
}

TEST_F(RewardedAdverts, WatchingShowsTheLoadingPopUpAndTheAdvertOnlyWhenOneHasLoaded) {
  StartRewards();
  // Nothing has loaded, so neither the pop-up nor a show may follow. The pop-up comes down on a
  // close or a failure to show, and without an advert neither would come.
  ads().UserChoseToWatchAd();
  EXPECT_FALSE(game().loadingPopUp->activeSelf());
  EXPECT_EQ(sdk.rewarded->shows, 0);
  LoadRewarded();
  ads().UserChoseToWatchAd();
  EXPECT_TRUE(game().loadingPopUp->activeSelf());
  EXPECT_EQ(sdk.rewarded->shows, 1);
}

TEST_F(RewardedAdverts, TheRewardFollowsTheFirstRowThatHoldsForTheCurrentOffer) {
  struct Case {
    const char* offer;
    int silver, tickets;
    bool watched;  // the current question's isAdWatched afterwards
  };
  const Case cases[] = {
      {"Offer_SilverKey", 1, 0, false},
      {"Offer_Both", 1, 0, false},     // silver key and pass ticket set: the silver key only
      {"Offer_Nothing", 0, 0, false},  // no reward flag
  };
  StartRewards();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    // Needed in each pass, because the Close at the end of the pass before leaves an advert that
    // has not loaded.
    LoadRewarded();
    game().settingsMenu->Show();
    game().shopMenu->Show();
    Frames(1);
    // The player keeps the keys from earlier rows, so each row is judged by the difference from
    // these counts.
    const int silver = player().currentSilverKey, tickets = player().passTicket;
    Offer(c.offer).Press();
    sdk.rewarded->Earn({"coins", 50});  // whatever the advert says it pays
    // Earn only queues the event; the grant happens in this frame, and the counts below would not
    // have moved without it.
    Frames(1);
    EXPECT_EQ(player().currentSilverKey - silver, c.silver);
    EXPECT_EQ(player().passTicket - tickets, c.tickets);
    EXPECT_EQ(question(0, 0).isAdWatched, c.watched);
    EXPECT_EQ(CopiesOf("SilverKeyBurst"), c.silver == 1 ? 1 : 0);
    sdk.rewarded->Close();
    Frames(1);
    // Clears this row's burst so that the next row counts only its own. Left in the scene, the
    // copy from Offer_SilverKey could make Offer_Both count two.
    for (const auto& root : scene().roots())
      if (root->name() == "SilverKeyBurst(Clone)") scene().Destroy(*root);
    game().settingsMenu->Hide();
    game().shopMenu->Hide();
    Frames(1);
  }
}

TEST_F(RewardedAdverts, TheAfterQuestionSilverKeyComesOnceAQuestionFromItsOffer) {
  StartRewards();
  LoadRewarded();
  Enter(0, 1);
  Tap(1), Tap(3), Tap(5);
  Frames(1);
  ASSERT_TRUE(game().threeStars->activeSelf());
  WatchThrough("ThreeStars/Button_AdSilverKey");
  EXPECT_EQ(player().currentSilverKey, 2 + 1);  // a perfect pass, then the advert
  EXPECT_TRUE(question(0, 1).isAdWatched);
  ASSERT_EQ(CopiesOf("SilverKeyBurst"), 1);
  // Its copy leaves from the offer the advert was watched for.
  const engine::Vec3 offer = Offer("ThreeStars/Button_AdSilverKey").object().WorldPosition();
  for (const auto& root : scene().roots())
    if (root->name() == "SilverKeyBurst(Clone)") {
      EXPECT_EQ(root->WorldPosition().x, offer.x);
      EXPECT_EQ(root->WorldPosition().y, offer.y);
    }
  // A second reward for the same question, should one come: nothing.
  Offer("ThreeStars/Button_AdSilverKey").interactable = true;
  // Pressed before another frame can switch the button off again. Earn is then raised on the fake
  // directly, so it is the grant itself that must refuse: isAdWatched is already true for this
  // question, and the total stays at 3.
  Offer("ThreeStars/Button_AdSilverKey").Press();
  sdk.rewarded->Earn();
  Frames(1);
  EXPECT_EQ(player().currentSilverKey, 3);
  EXPECT_EQ(CopiesOf("SilverKeyBurst"), 1);
}

TEST_F(RewardedAdverts, ThePassTicketRewardHandsOverToEnteringTheQuestion) {
  // With no ticket in hand, both the entry and the retry lead to the InsufficientPassTicket
  // pop-up, where the offer is.
  player().passTicket = 0;
  StartRewards();
  LoadRewarded();
  // A finished question reopened from its entry.
  question(0, 2).isQuestionAnswered = true;
  game().mainMenu->Hide();
  game().categoryMenus[0]->Show();
  // The entry asks for a ticket because its question is already answered. The player has none, so
  // the pop-up opens instead of the question.
  entries[0][2]->SpendPassTicketPopUp();
  Frames(1);
  ASSERT_TRUE(game().insufficientPassTicket->activeSelf());
  WatchThrough("InsufficientPassTicket/Button_AdPassTicket");
  // The count goes 0, 1, 0 within the watch, so a zero alone would also fit a reward that never
  // came. The burst, the open question and its cleared answer below show that the ticket was
  // granted and spent.
  EXPECT_EQ(player().passTicket, 0) << "one granted, one spent on the question";
  EXPECT_EQ(CopiesOf("PassTicketBurst"), 1);
  EXPECT_FALSE(game().insufficientPassTicket->activeSelf());
  EXPECT_TRUE(game().questionMenu->activeSelf());
  EXPECT_EQ(game().questionNumber, 2);
  EXPECT_FALSE(question(0, 2).isQuestionAnswered);

  // A retry after a failed question.
  LoadRewarded();
  // Three wrong picks fail the question, which brings up noStars and makes a retry possible.
  Tap(3), Tap(4), Tap(5);
  Frames(1);
  ASSERT_TRUE(game().noStars->activeSelf());
  game().TryAgainQuestion();
  ASSERT_TRUE(game().insufficientPassTicket->activeSelf());
  WatchThrough("InsufficientPassTicket/Button_AdPassTicket");
  EXPECT_EQ(player().passTicket, 0);
  EXPECT_FALSE(game().noStars->activeSelf());
  EXPECT_FALSE(question(0, 2).isQuestionAnswered) << "the retry is on";
}

TEST_F(RewardedAdverts, TheRewardFollowsTheOfferThatBecameActiveLast) {
  StartRewards();
  LoadRewarded();
  game().shopMenu->Show();
  Frames(1);
  // At the press the silver key offer is the current one. The kind of reward is settled when the
  // reward is handled, not here, so the change of screen below decides it.
  Offer("ShopMenu/Offer_SilverKey").Press();
  game().shopMenu->Hide();
  game().wheelMenu->Show();  // its turn button becomes the current offer before the reward
  Frames(1);
  sdk.rewarded->Earn();
  Frames(1);
  // No silver key, although its offer was pressed: the turn button had become active later, so the
  // reward went to the wheel.
  EXPECT_EQ(player().currentSilverKey, 0);
  EXPECT_TRUE(wheel().spinning());
}

TEST_F(RewardedAdverts, AWheelRewardTurnsTheWheelAndDoesNothingDuringASpin) {
  StartRewards();
  LoadRewarded();
  game().wheelMenu->Show();
  Frames(1);
  TakeSounds();
  WatchThrough("WheelMenu/Button_Turn");
  EXPECT_TRUE(wheel().spinning());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"PrizeWheel"});
  LoadRewarded();
  const float before = disc->localEulerAngles.z;
  // The running spin holds the button off, so it is forced on to let a second reward arrive during
  // the spin.
  Offer("WheelMenu/Button_Turn").interactable = true;
  WatchThrough("WheelMenu/Button_Turn");
  EXPECT_TRUE(TakeSounds().empty()) << "no second spin";
  // 240 frames of 1/60 s are four seconds, the length of a spin. Added to the frames already run
  // since the first reward, they take it past its end.
  Frames(240);
  EXPECT_LT(disc->localEulerAngles.z, before);
  EXPECT_FALSE(wheel().spinning());
}

TEST_F(RewardedAdverts, ACloseHidesTheLoadingPopUpAndLoadsANewAdvertNotInteractableUntilLoaded) {
  StartRewards();
  LoadRewarded();
  game().shopMenu->Show();
  Frames(1);
  engine::Button& offer = Offer("ShopMenu/Offer_SilverKey");
  offer.Press();
  ASSERT_TRUE(game().loadingPopUp->activeSelf());
  sdk.rewarded->Close();  // before any reward
  Frames(1);
  EXPECT_FALSE(game().loadingPopUp->activeSelf());
  EXPECT_EQ(player().currentSilverKey, 0) << "closed early: no reward";
  // One advert from the first run and one from the close.
  EXPECT_EQ(sdk.rewardedMade, 2);
  EXPECT_EQ(sdk.rewarded->loads, 1);
  EXPECT_FALSE(offer.interactable);
  LoadRewarded();
  EXPECT_TRUE(offer.interactable);
}

// An advert on screen is never replaced or released: the new advert the returning network asks for (once or
// twice) loads once it has closed, or failed to show.
TEST_F(RewardedAdverts, AnAdvertOnScreenWhenTheNetworkReturnsIsKeptAndTheNewOneLoadsAfterItCloses) {
  StartRewards();
  game().shopMenu->Show();
  // Both endings run in the same scene, one after the other, so the counts below are taken at the
  // start of each pass.
  for (const bool failsToShow : {false, true}) {
    SCOPED_TRACE(failsToShow ? "it fails to show" : "it is watched");
    LoadRewarded();
    const int made = sdk.rewardedMade;
    const int silver = player().currentSilverKey;
    Offer("ShopMenu/Offer_SilverKey").Press();
    // Kept so that the events below go to the advert on screen, and so that the test can tell
    // whether sdk.rewarded still points to it.
    FakeAdsSdk::Rewarded* playing = sdk.rewarded;
    NetworkReturns();
    NetworkReturns();
    // These two stop the test instead of letting it go on: had the advert been replaced, playing
    // could point to a released object.
    ASSERT_EQ(sdk.rewardedMade, made) << "kept while on screen";
    ASSERT_EQ(sdk.rewarded, playing);
    if (failsToShow) {
      playing->FailShow();
    } else {
      playing->Earn();
      playing->Close();
    }
    Frames(1);
    EXPECT_EQ(player().currentSilverKey - silver, failsToShow ? 0 : 1);
    EXPECT_FALSE(game().loadingPopUp->activeSelf());
    // Two network returns and the end of the advert make three reasons to load, yet only one
    // advert is made. In the first pass the count goes from 1 to 2.
    EXPECT_EQ(sdk.rewardedMade, made + 1) << "one new advert, after it has gone";
    EXPECT_EQ(sdk.rewarded->loads, 1);
  }
}

TEST_F(RewardedAdverts, AFailureToShowTakesTheLoadingPopUpDown) {
  StartRewards();
  LoadRewarded();
  ads().UserChoseToWatchAd();
  ASSERT_TRUE(game().loadingPopUp->activeSelf());
  // No Close is raised here, so the pop-up has to come down on the failure alone.
  sdk.rewarded->FailShow();
  Frames(1);
  EXPECT_FALSE(game().loadingPopUp->activeSelf());
}

TEST_F(RewardedAdverts, RemovingAdvertsSwitchesBannersAndInterstitialsOffAndKeepsRewardedOffers) {
  StartRewards();
  game().settingsMenu->Show();
  Frames(1);
  EXPECT_TRUE(removeAds->interactable);
  ads().RemoveAds();
  EXPECT_TRUE(player().adsRemoved);
  EXPECT_FALSE(banners().enabled());
  Frames(1);
  EXPECT_FALSE(removeAds->interactable);
  // Switched on by hand to show that the state is set again in each frame, not just once when the
  // adverts are removed.
  removeAds->interactable = true;
  Frames(1);
  EXPECT_FALSE(removeAds->interactable) << "kept every frame";
  LoadRewarded();
  game().shopMenu->Show();
  Frames(1);
  WatchThrough("ShopMenu/Offer_SilverKey");
  EXPECT_EQ(player().currentSilverKey, 1);
}

TEST_F(RewardedAdverts, EventsFromTheSdksThreadReachTheHandlersOnTheMainThreadAtTheNextFrame) {
  StartRewards();
  LoadRewarded();
  game().shopMenu->Show();
  Frames(1);
  Offer("ShopMenu/Offer_SilverKey").Press();
  // Raises the reward and the close off the main thread, in the order in which a watched advert
  // gives them.
  std::thread sdkThread([this] {
    sdk.rewarded->Earn();
    sdk.rewarded->Close();
  });
  // Joined before the checks, so they race with nothing, and any change made directly on that
  // thread would already show.
  sdkThread.join();
  EXPECT_EQ(player().currentSilverKey, 0) << "nothing changed on the SDK's thread";
  EXPECT_TRUE(game().loadingPopUp->activeSelf());
  EXPECT_EQ(sdk.rewardedMade, 1);
  // One frame handles both waiting events: the key is granted, the pop-up goes and a second advert
  // is made.
  Frames(1);
  EXPECT_EQ(player().currentSilverKey, 1);
  EXPECT_FALSE(game().loadingPopUp->activeSelf());
  EXPECT_EQ(sdk.rewardedMade, 2);
}

}  // namespace
