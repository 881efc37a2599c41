/*
 * Backs a run without adverts: the factories hand out real objects whose methods do nothing, so
 * callers need no null check.
 */
#include "engine/ads/ads_sdk.h"

#include <limits>

namespace engine::ads {

// Infinity means no event is coming; 0 would mean one is due now.
double AdsSdk::SecondsToNextEvent() const { return std::numeric_limits<double>::infinity(); }

namespace {

// One template serves both kinds, since each adds no pure virtual method to FullScreenAd.
template <class Kind>
class NullFullScreenAd final : public Kind {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NullBannerView final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
};

}  // namespace

std::unique_ptr<RewardedAd> NullAdsSdk::CreateRewardedAd(const std::string&) {
  return std::make_unique<NullFullScreenAd<RewardedAd>>();
}

std::unique_ptr<InterstitialAd> NullAdsSdk::CreateInterstitialAd(const std::string&) {
  return std::make_unique<NullFullScreenAd<InterstitialAd>>();
}

std::unique_ptr<BannerView> NullAdsSdk::CreateBannerView(const std::string&, AdSize, AdPosition) {
  return std::make_unique<NullBannerView>();
}

}  // namespace engine::ads
