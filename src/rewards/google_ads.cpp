/*
 * Makes, loads and shows the banner and the interstitial, as long as the component is enabled.
 * InterstitialAd prepares an advert, ShowInterstitialAd may put it up, and its close prepares the
 * next. adOnScreen_ guards the one being shown: a request made meanwhile sets reloadAfterClose_,
 * which is acted on once the advert has gone.
 */
#include "rewards/google_ads.h"

#include "engine/ads/ads_sdk.h"
#include "engine/engine.h"
#include "engine/instance.h"

namespace rewards {
GoogleAds::GoogleAds() = default;

GoogleAds::GoogleAds(const GoogleAds& other)
    : ComponentOf(other),
      interstitialID(other.interstitialID),
      bannerID(other.bannerID),
      interstitialIDIphone(other.interstitialIDIphone),
      bannerIDIphone(other.bannerIDIphone),
      adPosition(other.adPosition),
      gameData(other.gameData) {}

// Defined here because the header only declares the two advert types that the unique_ptr members
// must delete.
GoogleAds::~GoogleAds() = default;

void GoogleAds::Awake() {
  if (!engine::ClaimInstance(Instance, *this)) return;
  alive_ = std::make_shared<int>(0);
}

void GoogleAds::Start() {
  if (Instance != this) return;
  if (gameData && gameData->adsRemoved) SetEnabled(false);
}

void GoogleAds::OnDisable() {
  // Adverts turned off: a banner on screen goes at once.
  HideBannerAd();
}

void GoogleAds::OnDestroy() {
  // Dropped before the adverts, so events already queued no longer reach this object.
  alive_.reset();
  bannerAd.reset();
  interstitialAd.reset();
  engine::ReleaseInstance(Instance, *this);
}

void GoogleAds::BannerAd() {
  if (!enabled() || Instance != this) return;
  // The banner before this one is released (the controller asks again after every lost connection).
  bannerAd = engine().ads().CreateBannerView(bannerID, engine::ads::AdSize::Banner(), adPosition);
  bannerAd->LoadAd(engine::ads::AdRequest::ChildDirected());
}

void GoogleAds::ShowBannerAd() {
  if (enabled() && bannerAd) bannerAd->Show();
}

void GoogleAds::HideBannerAd() {
  // Does not test enabled(), because OnDisable relies on it to take the banner down.
  if (bannerAd) bannerAd->Hide();
}

void GoogleAds::InterstitialAd() {
  if (!enabled() || Instance != this) return;
  if (adOnScreen_) {
    reloadAfterClose_ = true;
    return;
  }
  reloadAfterClose_ = false;
  interstitialAd = engine().ads().CreateInterstitialAd(interstitialID);
  engine::MainThreadQueue& queue = engine().mainQueue();
  const std::weak_ptr<const void> owner = alive_;
  using engine::ads::AdArgs;
  // All three handlers are attached before LoadAd, so an early event is not missed.
  interstitialAd->OnAdClosed.Subscribe(engine::ads::OnMainThread<AdArgs>(
      queue, owner, [this](const void* s, const AdArgs& a) { HandleInterstitialAdClosed(s, a); }));
  interstitialAd->OnAdLoaded.Subscribe(engine::ads::OnMainThread<AdArgs>(
      queue, owner, [this](const void* s, const AdArgs& a) { HandleInterstitialAdLoaded(s, a); }));
  // Only to know when it has left the screen without a close.
  interstitialAd->OnAdFailedToShow.Subscribe(engine::ads::OnMainThread<engine::ads::AdErrorArgs>(
      queue, owner, [this](const void*, const engine::ads::AdErrorArgs&) { LeftTheScreen(); }));
  interstitialAd->LoadAd(engine::ads::AdRequest::ChildDirected());
}

void GoogleAds::ShowInterstitialAd(int showChance) {
  if (!enabled()) return;
  // A showChance of 4 draws 0 to 3 and shows on 0, one time in four; 1 shows whenever an advert is
  // ready.
  const int draw = engine().random().Range(0, showChance);
  if (draw == 0 && interstitialAd && interstitialAd->IsLoaded() && !adOnScreen_) {
    adOnScreen_ = true;
    interstitialAd->Show();
  }
}

void GoogleAds::LeftTheScreen() {
  // Must be cleared first, or InterstitialAd would only note the request again.
  adOnScreen_ = false;
  if (reloadAfterClose_) InterstitialAd();
}

void GoogleAds::HandleInterstitialAdLoaded(const void*, const engine::ads::AdArgs&) {}

void GoogleAds::HandleInterstitialAdClosed(const void*, const engine::ads::AdArgs&) {
  adOnScreen_ = false;
  // Asks for the next one whether or not a reload was noted; if adverts were switched off
  // meanwhile, the call returns without loading.
  InterstitialAd();
}

}  // namespace rewards
