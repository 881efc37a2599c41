// The stand-in advertising SDK: loads that complete after their delay with
// the event raised on the SDK's own thread, failures on request and for
// unfilled formats, the full-screen test advert with its countdown, reward
// and close button over the game, the banner strip at its place, and its
// objects coming back on top after a scene load.
#include <gtest/gtest.h>

#include <thread>

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/stand_in_ads.h"
#include "support/engine_fixture.h"

namespace {

namespace ads = engine::ads;

// What a handler heard, and on which thread the SDK raised it.
struct Heard {
  std::vector<std::string> events;  // on the main thread, in order
  // Filled on the raising thread, one entry for each event raised, whatever its name. Take leaves
  // it alone, so it grows over the whole test.
  std::vector<std::thread::id> raisedOn;
};

// Frame drives the SDK's clock and the engine together, Listen turns SDK events into names in
// heard, and a test compares what Take hands back with the exact list it expects, so an extra,
// missing or misplaced event fails it.
class StandInAds : public cqtest::EngineTest {
 protected:
  // Starts a scene with a single button that counts its taps in plays, then puts the SDK on top of
  // that scene. The scene has to exist first, because the SDK is constructed with a reference to
  // it.
  void Open(platform::StandInAdsSettings settings = {}) {
    StartWith([this](engine::Scene& s) {
      engine::Object& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::Object& play = canvas.AddChild("Button_Play");
      // Anchored to both corners of the canvas, the button lies under whatever covers the game, so
      // a tap on it tells whether the game can be reached.
      play.rect.anchorMin = {0, 0};
      play.rect.anchorMax = {1, 1};
      play.AddComponent<engine::Image>();
      play.AddComponent<engine::Button>().onClick.AddListener([this] { ++plays; });
    });
    sdk = std::make_unique<platform::StandInAds>(scene(), engine->log(), std::move(settings));
    Frame();
  }
  // The SDK ticks before the engine, so an event that falls due in a tick can reach its
  // main-thread handler within the same frame. Sixty frames make one second for both.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      sdk->Tick(1.0f / 60);
      engine->Frame(1.0f / 60);
    }
  }
  template <class Args>
  void Listen(ads::SdkEvent<Args>& event, const std::string& name) {
    // This handler runs directly on whichever thread raises the event, hence the lock. The second
    // one goes through the engine's main queue, so it may touch heard.events without it.
    event.Subscribe([this](const void*, const Args&) {
      std::lock_guard lock(mutex);
      heard.raisedOn.push_back(std::this_thread::get_id());
    });
    event.Subscribe(ads::OnMainThread<Args>(engine->mainQueue(), token, [this, name](const void*, const Args&) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      heard.events.push_back(name);
    }));
  }
  // Listens to all six events, so that a test also notices those that should not come. The caller
  // owns the advert, and resetting the pointer is how a test releases it.
  std::unique_ptr<ads::RewardedAd> Rewarded() {
    auto ad = sdk->CreateRewardedAd("unit/rewarded");
    Listen(ad->OnAdLoaded, "loaded");
    Listen(ad->OnAdFailedToLoad, "failed to load");
    Listen(ad->OnAdOpening, "opening");
    Listen(ad->OnAdFailedToShow, "failed to show");
    Listen(ad->OnUserEarnedReward, "reward");
    Listen(ad->OnAdClosed, "closed");
    return ad;
  }
  // Takes the first match and needs at least one, as front() on an empty result is undefined.
  // Inactive objects are found too, which lets tests check that the overlay is hidden.
  engine::Object& Find(const std::string& name) { return *scene().FindAll(name).front(); }
  // The tap is only queued here and is carried out by the frame that follows, so each call also
  // moves the SDK on by 1/60 s. NotTaken remains if the callback never runs.
  engine::TapResult TapOn(const std::string& name) {
    engine::TapResult result = engine::TapResult::NotTaken;
    engine->QueueTapOn(Find(name), [&](engine::TapResult r) { result = r; });
    Frame();
    return result;
  }
  // Empties the list as it returns it, so the next call sees only what has happened since.
  std::vector<std::string> Take() { return std::exchange(heard.events, {}); }

  std::mutex mutex;
  Heard heard;
  int plays = 0;
  std::thread::id mainThread = std::this_thread::get_id();
  std::shared_ptr<int> token = std::make_shared<int>(0);
  std::unique_ptr<platform::StandInAds> sdk;  // after the scene: it goes first
};

TEST_F(StandInAds, ALoadCompletesAfterItsDelayRaisedOnTheSdksOwnThread) {
  Open({.loadSeconds = 0.5f});
  auto ad = Rewarded();
  ad->LoadAd({true});
  // 29 frames are about 0.483 s, just short of the 0.5 s delay. The two further frames below reach
  // 31, one more than the exact 30, which leaves room for rounding in the summed time steps.
  Frame(29);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(Take().empty());
  Frame(2);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded"});
  ASSERT_EQ(heard.raisedOn.size(), 1u);
  EXPECT_NE(heard.raisedOn[0], mainThread);
}

TEST_F(StandInAds, AFailureAskedForAndAnUnfilledFormatFailTheLoad) {
  // A delay of 0.1 s is 6 frames, so the 10 frames given to each load are enough.
  Open({.loadSeconds = 0.1f, .noFill = {"interstitial"}});
  auto ad = Rewarded();
  sdk->FailNextLoad();
  ad->LoadAd({});
  Frame(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"failed to load"});
  EXPECT_FALSE(ad->IsLoaded());
  ad->LoadAd({});  // only the next load failed
  Frame(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded"});

  auto interstitial = sdk->CreateInterstitialAd("unit/interstitial");
  Listen(interstitial->OnAdFailedToLoad, "no fill");
  interstitial->LoadAd({});
  Frame(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"no fill"});
  EXPECT_TRUE(sdk->SetFill("interstitial", true));
  // The result tells whether the format's name was accepted: "interstitial" is, "video" is not.
  EXPECT_FALSE(sdk->SetFill("video", true));
  Listen(interstitial->OnAdLoaded, "loaded");
  interstitial->LoadAd({});
  Frame(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded"});
}

TEST_F(StandInAds, ARewardedAdvertCoversTheGameCountsDownPaysOnceAndClosesWhenClosed) {
  // Even with no delay a load completes in a tick, not inside LoadAd, so a frame is needed before
  // its event is heard.
  Open({.loadSeconds = 0, .advertSeconds = 5});
  auto ad = Rewarded();
  ad->LoadAd({});
  Frame();
  ASSERT_EQ(Take(), std::vector<std::string>{"loaded"});
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"opening"});
  EXPECT_TRUE(Find("AdOverlay").activeInHierarchy());
  // At most one tick has gone by, leaving about 4.98 s, which the label still shows as 5.
  EXPECT_EQ(Find("AdOverlay/Text_Countdown").GetComponent<engine::Label>()->text(), "Reward in 5 s");
  EXPECT_EQ(TapOn("Button_Play"), engine::TapResult::Covered);
  EXPECT_EQ(plays, 0);
  // 302 frames: 300 for the five seconds and two to spare.
  Frame(60 * 5 + 2);
  EXPECT_EQ(Take(), std::vector<std::string>{"reward"});
  EXPECT_EQ(Find("AdOverlay/Text_Countdown").GetComponent<engine::Label>()->text(), "Reward earned: you may close it");
  Frame(120);
  EXPECT_TRUE(Take().empty()) << "one reward an advert";
  EXPECT_EQ(TapOn("AdOverlay/Button_Close"), engine::TapResult::Handled);
  EXPECT_FALSE(Find("AdOverlay").activeInHierarchy());
  // The overlay is hidden within the frame of the tap, but the closed event is given another frame
  // to reach the main thread.
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"closed"});
  EXPECT_EQ(TapOn("Button_Play"), engine::TapResult::Handled);
}

TEST_F(StandInAds, ARewardedAdvertClosedBeforeItsCountdownEndsPaysNothing) {
  Open({.loadSeconds = 0, .advertSeconds = 5});
  auto ad = Rewarded();
  ad->LoadAd({});
  Frame();
  ad->Show();
  Frame(60);
  TapOn("AdOverlay/Button_Close");
  // Ten more seconds go well past the five of the countdown, so a reward still running after the
  // close would be heard.
  Frame(600);
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

// The back key belongs to an advert on screen: it closes it as its close button does, paying only once the
// countdown has run out (at once for an advert of no seconds). The close is raised once, and the game is
// covered exactly while the advert shows.
TEST_F(StandInAds, TheBackKeyClosesAnAdvertPayingOnlyAfterItsCountdown) {
  struct Case {
    float advertSeconds;
    int framesBeforeBack;
    std::vector<std::string> heard;
  };
  // Closing after 60 frames leaves 4 of the 5 seconds unpaid, 302 frames outlast the countdown,
  // and an advert of no seconds pays in its first frame.
  const Case cases[] = {
      {5, 60, {"loaded", "opening", "closed"}},
      {5, 60 * 5 + 2, {"loaded", "opening", "reward", "closed"}},
      {0, 1, {"loaded", "opening", "reward", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.advertSeconds) + " s, back after " + std::to_string(c.framesBeforeBack));
    Open({.loadSeconds = 0, .advertSeconds = c.advertSeconds});
    auto ad = Rewarded();
    ad->LoadAd({});
    Frame();
    EXPECT_FALSE(sdk->coversGame());
    ad->Show();
    Frame(c.framesBeforeBack);
    EXPECT_TRUE(sdk->coversGame());
    sdk->Back();
    EXPECT_FALSE(sdk->coversGame());
    EXPECT_FALSE(Find("AdOverlay").activeInHierarchy());
    sdk->Back();  // nothing more to close
    Frame(120);
    EXPECT_EQ(Take(), c.heard);
    ad.reset();
    // Without this, the assignment in the next Open would construct the new SDK while the old one
    // still lived, after its scene had been replaced.
    sdk.reset();
  }
}

// An advert on screen stays there when the game lets go of it (as another application's screen would),
// until the player closes it; a released advert raises nothing.
TEST_F(StandInAds, AReleasedAdvertOnScreenStaysUntilClosedAndRaisesNothing) {
  Open({.loadSeconds = 0, .advertSeconds = 1});
  auto ad = Rewarded();
  ad->LoadAd({});
  Frame();
  ad->Show();
  Frame();
  ASSERT_EQ(Take(), (std::vector<std::string>{"loaded", "opening"}));
  ad.reset();
  // Two seconds outlast the one-second countdown, so the reward falls due after the release and
  // must go unheard.
  Frame(120);
  EXPECT_TRUE(sdk->coversGame());
  EXPECT_TRUE(Find("AdOverlay").activeInHierarchy());
  EXPECT_EQ(TapOn("AdOverlay/Button_Close"), engine::TapResult::Handled);
  EXPECT_FALSE(sdk->coversGame());
  Frame(10);
  EXPECT_TRUE(Take().empty());
  // The next advert shows: nothing is left on screen.
  auto next = Rewarded();
  next->LoadAd({});
  Frame();
  next->Show();
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded", "opening"}));
}

TEST_F(StandInAds, AShowFailsWhenAskedToWhenNothingHasLoadedAndOverAnotherAdvert) {
  Open({.loadSeconds = 0});
  auto ad = Rewarded();
  ad->Show();
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"failed to show"});
  ad->LoadAd({});
  Frame();
  sdk->FailNextShow();
  ad->Show();
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded", "failed to show"}));
  EXPECT_FALSE(Find("AdOverlay").activeInHierarchy());
  auto other = Rewarded();
  // No new load is needed: the show that was made to fail did not use up the loaded advert. This
  // one opens and stays up, so the other advert's show is refused although it has loaded.
  ad->Show();
  other->LoadAd({});
  Frame();
  other->Show();
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"opening", "loaded", "failed to show"}));
}

// An advert that loaded before its format was set to no fill is not shown (a game that ran before the
// setting, as the browser's does before a script, had one loaded), and a load under way fails for no fill;
// the rewarded advert, another format, keeps its load.
TEST_F(StandInAds, NoFillTakesBackTheFormatsLoadedAndLoadingAdverts) {
  Open({.loadSeconds = 0.1f});
  auto loaded = sdk->CreateInterstitialAd("unit/interstitial");
  auto loading = sdk->CreateInterstitialAd("unit/interstitial");
  auto rewarded = Rewarded();
  Listen(loading->OnAdLoaded, "loading: loaded");
  Listen(loading->OnAdFailedToLoad, "loading: no fill");
  loaded->LoadAd({});
  rewarded->LoadAd({});
  Frame(10);
  ASSERT_TRUE(loaded->IsLoaded());
  loading->LoadAd({});
  Frame(2);
  Take();
  EXPECT_TRUE(sdk->SetFill("interstitial", false));
  EXPECT_FALSE(loaded->IsLoaded());
  EXPECT_TRUE(rewarded->IsLoaded());
  Frame(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"loading: no fill"});
  EXPECT_FALSE(loading->IsLoaded());
  loaded->Show();
  Frame(5);
  EXPECT_FALSE(Find("AdOverlay").activeInHierarchy());
  // Filled again, a new load comes through.
  EXPECT_TRUE(sdk->SetFill("interstitial", true));
  loading->LoadAd({});
  Frame(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"loading: loaded"});
}

TEST_F(StandInAds, AnInterstitialCoversTheGameAndClosesWithoutAReward) {
  Open({.loadSeconds = 0, .advertSeconds = 3});
  auto ad = sdk->CreateInterstitialAd("unit/interstitial");
  Listen(ad->OnAdLoaded, "loaded");
  Listen(ad->OnAdOpening, "opening");
  Listen(ad->OnAdClosed, "closed");
  ad->LoadAd({});
  Frame();
  ad->Show();
  // 200 frames are over 3.3 s, past the advert's three seconds, and it still waits to be closed.
  Frame(200);
  EXPECT_EQ(Find("AdOverlay/Text_Title").GetComponent<engine::Label>()->text(), "Interstitial test advert");
  EXPECT_EQ(Find("AdOverlay/Text_Unit").GetComponent<engine::Label>()->text(), "unit/interstitial");
  TapOn("AdOverlay/Button_Close");
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(StandInAds, ABannerIsAStripAtItsPlaceOnceLoadedUntilHiddenOrReleased) {
  // Set before Open so that the scene and the strip are laid out for this size.
  engine->scene().screenSize = {540, 960};
  Open({.loadSeconds = 0.2f});
  auto banner = sdk->CreateBannerView("unit/banner", ads::AdSize::Banner(), ads::AdPosition::Bottom);
  banner->LoadAd({});
  Frame(5);
  // The strip's object exists before the load completes and outlives the banner's release, only
  // switched on and off, so this reference serves the whole test.
  engine::Object& strip = Find("AdBanner");
  EXPECT_FALSE(strip.activeInHierarchy()) << "not loaded yet";
  Frame(10);
  ASSERT_TRUE(strip.activeInHierarchy());
  // 320 x 50 density-independent pixels, at 1.5 pixels each on a 540 x 960 screen, at the bottom's middle.
  const engine::Rect r = strip.LocalRect();
  const engine::Vec2 low = strip.LocalToWorld().Apply({r.x, r.y});
  const engine::Vec2 high = strip.LocalToWorld().Apply({r.x + r.w, r.y + r.h});
  EXPECT_FLOAT_EQ(high.x - low.x, 480);
  EXPECT_FLOAT_EQ(high.y - low.y, 75);
  // The width left over is shared between both sides: (540 - 480) / 2 = 30.
  EXPECT_FLOAT_EQ(low.x, 30);
  EXPECT_FLOAT_EQ(low.y, 0);
  EXPECT_EQ(TapOn("Button_Play"), engine::TapResult::Handled) << "the strip covers only its own place";
  // Hide and Show take effect at once, without a frame, and showing again needs no new load.
  banner->Hide();
  EXPECT_FALSE(strip.activeInHierarchy());
  banner->Show();
  EXPECT_TRUE(strip.activeInHierarchy());
  banner.reset();
  EXPECT_FALSE(strip.activeInHierarchy());
}

TEST_F(StandInAds, ItsObjectsComeBackOnTopOfANewScene) {
  Open();
  ASSERT_EQ(scene().roots().back()->name(), "Adverts");
  scene().LoadScene(0);
  Frame(2);
  // Exactly one overlay: the SDK's objects are neither lost with the old scene nor doubled in the
  // new one.
  ASSERT_EQ(scene().FindAll("AdOverlay").size(), 1u);
  EXPECT_EQ(scene().roots().back()->name(), "Adverts");
  EXPECT_EQ(scene().roots().front()->name(), "Canvas");
}

}  // namespace
