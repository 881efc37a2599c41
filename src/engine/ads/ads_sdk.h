// The mobile advertising SDK as the game sees it: one configuration for all
// requests, initialisation, and three kinds of advert (rewarded, interstitial,
// banner). Adverts are handles the game owns; dropping one releases it, and
// none of its events is raised after that. Events are raised on the SDK's own
// thread (see sdk_event.h). The platform supplies the SDK (Engine::SetAds);
// the engine's NullAdsSdk serves runs without one: its adverts never load.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/sdk_event.h"

namespace engine::ads {

// What every advert has: a load, and its outcome.
class Advert {
 public:
  virtual ~Advert() = default;
  virtual void LoadAd(const AdRequest& request) = 0;

  SdkEvent<AdArgs> OnAdLoaded;
  SdkEvent<AdErrorArgs> OnAdFailedToLoad;
};

// An advert that covers the game while it shows, until the player closes it.
class FullScreenAd : public Advert {
 public:
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advert over the game (a failure to show is an event).
  virtual void Show() = 0;

  SdkEvent<AdArgs> OnAdOpening;
  SdkEvent<AdErrorArgs> OnAdFailedToShow;
  SdkEvent<AdArgs> OnAdClosed;
};

// A full-screen advert that pays a reward once it has been watched (before its close).
class RewardedAd : public FullScreenAd {
 public:
  SdkEvent<Reward> OnUserEarnedReward;
};

// A full-screen advert shown between moments of play.
class InterstitialAd : public FullScreenAd {};

// A strip at a fixed place on the screen; it shows itself once loaded.
class BannerView : public Advert {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // onComplete is called on the SDK's thread once it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;

  // --- a full-screen advert over the game, and the SDK's part of a frame (on the main thread) ---
  // Once a frame, before the engine's: the SDK's clock moves on by the frame's time and every event due by
  // then is raised, so the handlers see it in that frame. An SDK with a clock of its own does nothing here.
  virtual void Tick(float /*dt*/) {}
  // Seconds of frame time until Tick has an event to raise (0 while a full-screen advert shows); infinity for
  // none. A window game waiting for input wakes for it.
  virtual double SecondsToNextEvent() const;
  // A rewarded or interstitial advert is on screen: another screen over the game, as on a phone. The game is
  // paused (and has lost the focus) while it shows.
  virtual bool coversGame() const { return false; }
  // The back key while one covers the game is the advert's: it closes as its close button does.
  virtual void Back() {}
};

// No advertising in this run: adverts are made but never load, show or raise anything.
class NullAdsSdk : public AdsSdk {
 public:
  void SetRequestConfiguration(const RequestConfiguration&) override {}
  void Initialize(std::function<void()>) override {}
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
};

}  // namespace engine::ads
