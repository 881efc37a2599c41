// What the stand-in advertising SDK puts on the screen, as objects of the
// game's scene drawn over everything else: the banner strip "AdBanner" and
// the full-screen test advert "AdOverlay" with its countdown and its close
// button "Button_Close". Both sit under one root, "Adverts", measured in
// density-independent pixels (a phone screen is about 360 of them wide).
// A scene load takes the objects away; EnsureCreated makes them again, after
// the new scene's interface, so they still lie on top. While the banner shows,
// the strip along its edge of the screen is the scene's screen inset there,
// so the game's interface lies beside it. Its texts are in the player's
// language, by the keys TEST_AD_* (English without a lookup). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ads/ad_types.h"
#include "platform/text_lookup.h"

namespace engine {
class Label;
class Object;
class Scene;
}  // namespace engine

namespace platform {

class TestAdViews {
 public:
  explicit TestAdViews(engine::Scene& scene);
  ~TestAdViews();
  TestAdViews(const TestAdViews&) = delete;
  TestAdViews& operator=(const TestAdViews&) = delete;

  // Makes the objects when the scene has none, and fits them to the screen.
  void EnsureCreated();

  void ShowBanner(engine::ads::AdPosition position, engine::ads::AdSize size);
  void HideBanner();

  // Where the texts come from, from the next advert shown on.
  void SetTexts(TextLookup text) { text_ = std::move(text); }

  // A full-screen test advert, rewarded or interstitial, counting down from
  // seconds ("Reward in 5 s", then "Reward earned: you may close it");
  // onClose runs when the player taps its close button (the overlay has gone
  // by then).
  void OpenOverlay(bool rewarded, const std::string& unitId, float seconds, std::function<void()> onClose);
  // Moves the countdown on; true in the step in which it runs out (the first
  // step, for an advert of no seconds).
  bool CountDown(float dt);
  void CloseOverlay();
  // What the close button does: the overlay goes, then onClose runs.
  void PressClose();
  bool overlayOpen() const { return overlayOpen_; }

  // The scene took the objects away.
  void Forget();

 private:
  void ShowCountdown();
  // The text of key, or english without one.
  std::string Say(const char* key, const char* english) const;
  void KeepBannerStripFree();

  engine::Scene& scene_;
  engine::Object* root_ = nullptr;
  engine::Object* banner_ = nullptr;
  engine::Label* bannerText_ = nullptr;
  engine::Object* overlay_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* unit_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Label* badgeText_ = nullptr;
  engine::Label* bannerBadgeText_ = nullptr;
  engine::Label* closeText_ = nullptr;
  bool overlayOpen_ = false;
  bool bannerShown_ = false;
  engine::ads::AdPosition bannerPosition_ = engine::ads::AdPosition::Top;
  engine::ads::AdSize bannerSize_;
  float left_ = 0;
  bool ranOut_ = false;  // the countdown has been reported run out
  int shownSecond_ = -1;
  std::string countdownText_, doneText_;  // countdownText_ holds {0} for the seconds
  TextLookup text_;
  std::function<void()> onClose_;
};

}  // namespace platform
