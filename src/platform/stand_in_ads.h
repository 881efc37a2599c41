// A stand-in for the phone's advertising SDK that behaves like a network's
// test adverts. A load completes after loadSeconds (or fails: no fill for a
// format, or the next load made to fail); a shown rewarded or interstitial
// advert covers the game with a clearly marked test advert that counts down
// advertSeconds and has a close button; a rewarded advert reports its reward
// when the countdown has run out, and the close when the player closes it
// (closing earlier earns nothing). A banner is a 320 x 50 strip at its
// position, shown once loaded. See test_ad_views.h for the objects.
//
// A full-screen advert is another screen over the game, as on a phone: while
// it shows (coversGame) the game is paused under it, and the back key is the
// advert's (Back closes it as its close button does). It stays until closed,
// also when the game releases its handle meanwhile (then it raises nothing
// more); every shown advert's close is raised once.
//
// Its events are raised on a thread of its own, as a real SDK's are. Its
// clock is the frame time the game hands it: Tick, once a frame on the main
// thread before the engine's frame, moves the clock on and returns once every
// event due by then has been raised, so the handlers see them in that frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_sdk.h"
#include "platform/text_lookup.h"

namespace engine {
class Log;
class Scene;
}  // namespace engine

namespace platform {

struct StandInAdsSettings {
  float loadSeconds = 0.5f;
  float advertSeconds = 5;
  bool failNextLoad = false;
  bool failNextShow = false;
  std::vector<std::string> noFill;  // formats that never load: "rewarded", "interstitial", "banner"
};

class StandInAds final : public engine::ads::AdsSdk {
 public:
  StandInAds(engine::Scene& scene, engine::Log& log, StandInAdsSettings settings = {});
  ~StandInAds() override;
  StandInAds(const StandInAds&) = delete;
  StandInAds& operator=(const StandInAds&) = delete;

  void SetRequestConfiguration(const engine::ads::RequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<engine::ads::RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::unique_ptr<engine::ads::InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::unique_ptr<engine::ads::BannerView> CreateBannerView(const std::string& unitId, engine::ads::AdSize size,
                                                            engine::ads::AdPosition position) override;

  // The test adverts' texts in the player's language, from the next one shown on (English without it).
  void SetTexts(TextLookup text);

  void Tick(float dt) override;
  // 0 while a test advert shows.
  double SecondsToNextEvent() const override;
  bool coversGame() const override;
  // The back key while one is on screen: it closes, paying only if its countdown has run out.
  void Back() override;

  // For tests and the driver: the next load, or the next show, of any advert fails.
  void FailNextLoad();
  void FailNextShow();
  // Whether loads of a format ("rewarded", "interstitial", "banner") are filled; false for an unknown format.
  bool SetFill(const std::string& format, bool filled);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
