// The banner and interstitial adverts. It keeps one interstitial loaded
// (a new one loads as soon as one closes) and shows it now and then: with a
// chance of one in showChance, and only when one is loaded. BannerAd makes a
// new banner at adPosition, which shows itself once loaded. An interstitial
// on screen is never replaced: one asked for meanwhile (the connection came
// back) loads once it has closed or failed to show.
//
// The component's switch is the game's "adverts removed": it switches itself
// off when it first runs if the player record says so, and RemoveAds and the
// controller switch it off during play. Off, it makes, loads and shows
// nothing, and a banner on screen is hidden at once; HideBannerAd still works.
// Nothing switches it on again (a new scene brings a new one).
#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/component.h"
#include "records/game_data.h"

namespace engine::ads {
class BannerView;
class InterstitialAd;
}  // namespace engine::ads

namespace rewards {

class GoogleAds : public engine::ComponentOf<GoogleAds> {
 public:
  static constexpr const char* kTypeName = "GoogleAds";
  static inline GoogleAds* Instance = nullptr;

  // --- set in the scene (the defaults are the network's test units) ---
  std::string interstitialID = "ca-app-pub-3940256099942544/1033173712";
  std::string bannerID = "ca-app-pub-3940256099942544/6300978111";
  std::string interstitialIDIphone;  // not read
  std::string bannerIDIphone;        // not read
  engine::ads::AdPosition adPosition = engine::ads::AdPosition::Top;
  const records::GameData* gameData = nullptr;  // the player's record: adverts removed start switched off

  GoogleAds();
  GoogleAds(const GoogleAds& other);
  ~GoogleAds() override;

  void BannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void InterstitialAd();
  void ShowInterstitialAd(int showChance);

  void HandleInterstitialAdLoaded(const void* sender, const engine::ads::AdArgs& args);
  void HandleInterstitialAdClosed(const void* sender, const engine::ads::AdArgs& args);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The interstitial on screen failed to show: a new one asked for meanwhile loads now.
  void LeftTheScreen();

  std::unique_ptr<engine::ads::BannerView> bannerAd;
  std::unique_ptr<engine::ads::InterstitialAd> interstitialAd;
  // From its show until its close (or its failure to show) the interstitial is on screen: it is never
  // replaced or released then, and a new one asked for meanwhile loads once it has gone.
  bool adOnScreen_ = false;
  bool reloadAfterClose_ = false;
  std::shared_ptr<int> alive_;  // the handlers' token
};

}  // namespace rewards
