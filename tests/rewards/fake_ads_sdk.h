// An advertising SDK driven by hand: it keeps what the game asked of it and
// raises the adverts' events when the test says so, on the calling thread
// (a test may call from a thread of its own, as a real SDK would). The game's
// handlers see an event at the next frame's drain of the main-thread queue.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/ads_sdk.h"

namespace cqtest {

class FakeAdsSdk : public engine::ads::AdsSdk {
 public:
  // Self: the advert's own type, whose latest one the SDK keeps (set by Made once the whole advert exists,
  // and compared by address when it goes, so that no cast ever sees a half-made or half-gone advert).
  template <class Base, class Self>
  struct Advert : Base {
    Advert(Self*& latest, std::string unit) : latest(latest), unitId(std::move(unit)) {}
    ~Advert() override {
      if (static_cast<void*>(latest) == self) latest = nullptr;
    }
    void* self = nullptr;
    void LoadAd(const engine::ads::AdRequest& request) override {
      ++loads;
      childDirected = request.tagForChildDirectedTreatment;
    }
    Self*& latest;
    std::string unitId;
    int loads = 0;
    int shows = 0;
    bool childDirected = false;
  };

  struct Rewarded : Advert<engine::ads::RewardedAd, Rewarded> {
    using Advert::Advert;
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void FinishLoad() {
      loaded = true;
      OnAdLoaded.Raise(this, {});
    }
    void Earn(engine::ads::Reward reward = {"Reward", 10}) { OnUserEarnedReward.Raise(this, reward); }
    void FailShow() { OnAdFailedToShow.Raise(this, {1, "test"}); }
    void Close() {
      loaded = false;
      OnAdClosed.Raise(this, {});
    }
    bool loaded = false;
  };

  struct Interstitial : Advert<engine::ads::InterstitialAd, Interstitial> {
    using Advert::Advert;
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      ++shows;
      loaded = false;
    }
    void FinishLoad() {
      loaded = true;
      OnAdLoaded.Raise(this, {});
    }
    void Close() { OnAdClosed.Raise(this, {}); }
    void FailShow() { OnAdFailedToShow.Raise(this, {1, "test"}); }
    bool loaded = false;
  };

  struct Banner : Advert<engine::ads::BannerView, Banner> {
    using Advert::Advert;
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    bool shown = true;  // a banner shows itself once loaded
    engine::ads::AdSize size;
    engine::ads::AdPosition position = engine::ads::AdPosition::Top;
  };

  // The latest advert of its kind, from the moment it is whole.
  template <class T>
  static std::unique_ptr<T> Made(std::unique_ptr<T> made) {
    made->latest = made.get();
    made->self = static_cast<void*>(made.get());
    return made;
  }

  void SetRequestConfiguration(const engine::ads::RequestConfiguration& c) override {
    configuration = c;
    ++configurations;
  }
  void Initialize(std::function<void()>) override { ++initializations; }
  std::unique_ptr<engine::ads::RewardedAd> CreateRewardedAd(const std::string& unitId) override {
    ++rewardedMade;
    return Made(std::make_unique<Rewarded>(rewarded, unitId));
  }
  std::unique_ptr<engine::ads::InterstitialAd> CreateInterstitialAd(const std::string& unitId) override {
    ++interstitialsMade;
    return Made(std::make_unique<Interstitial>(interstitial, unitId));
  }
  std::unique_ptr<engine::ads::BannerView> CreateBannerView(const std::string& unitId, engine::ads::AdSize size,
                                                            engine::ads::AdPosition position) override {
    ++bannersMade;
    auto made = Made(std::make_unique<Banner>(banner, unitId));
    made->size = size;
    made->position = position;
    return made;
  }

  engine::ads::RequestConfiguration configuration;
  int configurations = 0, initializations = 0;
  int rewardedMade = 0, interstitialsMade = 0, bannersMade = 0;
  // The latest of each kind while the game still holds it (nullptr once released).
  Rewarded* rewarded = nullptr;
  Interstitial* interstitial = nullptr;
  Banner* banner = nullptr;
};

}  // namespace cqtest
