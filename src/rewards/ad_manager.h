// The rewarded adverts. When it first runs the manager configures the
// advertising SDK (child-directed, general audiences, one test phone),
// initialises it, starts loading a rewarded advert and, unless adverts are
// removed, an interstitial. An offer's click shows the loading pop-up and the
// advert; the reward follows the flags of the current offer (the first row
// that holds):
//   1. after a question, silver key: one silver key and its flight, once a question (isAdWatched)
//   2. elsewhere, silver key:         one silver key and its flight
//   3. pass ticket:                   one pass ticket and its flight, then on into the question
//   4. wheel:                         a turn of the prize wheel
//   5. none of these:                 nothing
// whatever type and amount the advert reports. A closed advert hides the
// loading pop-up and a new one starts loading; so does a failure to show.
// An advert on screen is never replaced: a new one asked for meanwhile (the
// connection came back) loads once it has closed.
//
// Every frame: the current offer and every offer on screen are interactable
// only with a loaded advert (an after-question offer only until its silver
// key was granted, a wheel offer only while the wheel stands still); the
// remove-adverts buttons only while adverts are not removed. RemoveAds switches the banner and interstitial adverts off
// for good.
//
// The SDK's events come on its own thread; the handlers run on the main
// thread, at the engine's main-thread queue, while the manager lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/component.h"
#include "records/game_data.h"
#include "rewards/quiz_link.h"

namespace engine {
class Button;
class Object;
namespace ads {
class RewardedAd;
}
}  // namespace engine

namespace rewards {

class AdButton;
class FortuneWheelManager;

class AdManager : public engine::ComponentOf<AdManager> {
 public:
  static constexpr const char* kTypeName = "AdManager";
  static inline AdManager* Instance = nullptr;
  // The phone that asks for test adverts (32 upper-case hexadecimal digits).
  static constexpr const char* kTestDeviceId = "5D1C8A3F0E7B49D2A6F3C91E08B4D7A2";

  // --- set in the scene ---
  std::string rewardedAdID = "ca-app-pub-3940256099942544/5224354917";  // the network's test unit
  std::string rewardedAdIDIphone;                                       // not read
  records::GameData* gameData = nullptr;  // the player's record, which the rewards go into
  QuizLink* quizLink = nullptr;           // the quiz's loading pop-up, dish and way into it
  // Templates of what greets a reward: a Flight from the offer to its counter on the bar (a plain copy at the
  // manager's place when there is no counter).
  engine::Object* silverKeyEffect = nullptr;
  engine::Object* silverKeyCounter = nullptr;  // the counters on the bar the rewards fly to
  engine::Object* passTicketCounter = nullptr;
  engine::Object* passTicketEffect = nullptr;
  FortuneWheelManager* wheelManager = nullptr;  // the wheel sets itself here when it is shown
  engine::Button* rewardedButton = nullptr;     // the current offer (the scene gives the first)
  std::vector<engine::Button*> removeAdButtons;

  AdManager();
  AdManager(const AdManager& other);
  ~AdManager() override;

  void CreateAndLoadRewardedAd();
  void UserChoseToWatchAd();
  void RemoveAds();

  // The SDK's events, in the order they are subscribed.
  void HandleRewardedAdLoaded(const void* sender, const engine::ads::AdArgs& args);
  void HandleRewardedAdFailedToLoad(const void* sender, const engine::ads::AdErrorArgs& args);
  void HandleRewardedAdOpening(const void* sender, const engine::ads::AdArgs& args);
  void HandleRewardedAdFailedToShow(const void* sender, const engine::ads::AdErrorArgs& args);
  void HandleUserEarnedReward(const void* sender, const engine::ads::Reward& args);
  void HandleRewardedAdClosed(const void* sender, const engine::ads::AdArgs& args);

  // An offer on screen, or gone from it (AdButton's side).
  void OfferShown(AdButton& offer);
  void OfferHidden(AdButton& offer);
  // Whether an offer can be taken now: an advert has loaded; after a question,
  // its silver key has not been granted yet; for the wheel, no spin runs (a
  // reward during a spin would be lost).
  bool OfferAvailable(const AdButton* offer) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void KeepOffer(engine::Button& button, const AdButton* offer) const;
  // The reward's copy of effect: a flight from the current offer to the counter, or, without them, a copy at
  // the manager's place.
  void Spawn(engine::Object* effect, engine::Object* counter);

  std::unique_ptr<engine::ads::RewardedAd> rewardedAd;
  // From its show until its close (or its failure to show) the advert is on screen: it is never replaced or
  // released then. A create-and-load asked meanwhile (the network came back) waits for the close.
  bool adOnScreen_ = false;
  bool reloadAfterClose_ = false;
  std::vector<AdButton*> shownOffers_;
  std::shared_ptr<int> alive_;  // the handlers' token: queued events of a gone manager are dropped
};

}  // namespace rewards
