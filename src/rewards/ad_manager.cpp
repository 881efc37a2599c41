/*
 * Runs one rewarded advert at a time and turns its SDK events into rewards on the player's record.
 * CreateAndLoadRewardedAd makes the advert, hooks up the handlers and loads it; UserChoseToWatchAd
 * shows it; the reward handler pays by the flags on rewardedButton; the close handler starts the
 * next load. adOnScreen_ ties these together: while it is set, a request for a new advert is noted
 * in reloadAfterClose_ and waits. Meanwhile Update and OfferShown keep the offers' buttons in step
 * with whether an advert can be taken.
 */
#include "rewards/ad_manager.h"

#include <algorithm>

#include "engine/ads/ads_sdk.h"
#include "engine/engine.h"
#include "engine/instance.h"
#include "engine/widgets/button.h"
#include "presentation/audio_manager.h"
#include "presentation/flight.h"
#include "rewards/ad_button.h"
#include "rewards/fortune_wheel_manager.h"
#include "rewards/google_ads.h"

namespace rewards {
namespace {

// Gives nullptr for a missing button and for one without an AdButton. The reward handler then pays
// nothing, while OfferAvailable asks just for a loaded advert.
const AdButton* OfferOf(const engine::Button* button) {
  return button ? button->object().GetComponent<AdButton>() : nullptr;
}

}  // namespace

AdManager::AdManager() = default;

// Written by hand because the unique_ptr member cannot be copied. The advert, its on-screen flags,
// the shown offers and the token start fresh in the copy.
AdManager::AdManager(const AdManager& other)
    : ComponentOf(other),
      rewardedAdID(other.rewardedAdID),
      rewardedAdIDIphone(other.rewardedAdIDIphone),
      gameData(other.gameData),
      quizLink(other.quizLink),
      silverKeyEffect(other.silverKeyEffect),
      passTicketEffect(other.passTicketEffect),
      wheelManager(other.wheelManager),
      rewardedButton(other.rewardedButton),
      removeAdButtons(other.removeAdButtons) {}

// Defined here, where RewardedAd is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
AdManager::~AdManager() = default;

// --- lifecycle ---

void AdManager::Awake() {
  // A manager that fails to claim the instance gets no token, and the Instance checks in Start,
  // Update and the loading keep it idle.
  if (!engine::ClaimInstance(Instance, *this)) return;
  alive_ = std::make_shared<int>(0);
}

void AdManager::Start() {
  if (Instance != this) return;
  engine::ads::AdsSdk& sdk = engine().ads();
  engine::ads::RequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = true;
  configuration.maxAdContentRating = engine::ads::MaxAdContentRating::G;
  configuration.testDeviceIds = {kTestDeviceId};
  // The configuration goes in before the SDK is initialised and before the first load, so that the
  // first request already falls under it.
  sdk.SetRequestConfiguration(configuration);
  sdk.Initialize([] {});
  CreateAndLoadRewardedAd();
  if (gameData && !gameData->adsRemoved)
    if (GoogleAds* banners = GoogleAds::Instance) banners->InterstitialAd();
}

void AdManager::OnDestroy() {
  // The token goes first, so events still waiting in the main-thread queue find their owner gone
  // before the advert and the offers are released.
  alive_.reset();
  rewardedAd.reset();
  shownOffers_.clear();
  engine::ReleaseInstance(Instance, *this);
}

// --- the rewarded advert ---

void AdManager::CreateAndLoadRewardedAd() {
  if (Instance != this) return;
  if (adOnScreen_) {
    reloadAfterClose_ = true;
    return;
  }
  // The advert replaced now is released: none of its events comes after this.
  reloadAfterClose_ = false;
  rewardedAd = engine().ads().CreateRewardedAd(rewardedAdID);
  engine::ads::RewardedAd& ad = *rewardedAd;
  engine::MainThreadQueue& queue = engine().mainQueue();
  // Held weakly: the subscriptions must not keep the token alive, or resetting alive_ would no
  // longer cut them off.
  const std::weak_ptr<const void> owner = alive_;
  using engine::ads::OnMainThread;
  namespace ads = engine::ads;
  ad.OnAdLoaded.Subscribe(OnMainThread<ads::AdArgs>(
      queue, owner, [this](const void* s, const ads::AdArgs& a) { HandleRewardedAdLoaded(s, a); }));
  ad.OnAdFailedToLoad.Subscribe(OnMainThread<ads::AdErrorArgs>(
      queue, owner, [this](const void* s, const ads::AdErrorArgs& a) { HandleRewardedAdFailedToLoad(s, a); }));
  ad.OnAdOpening.Subscribe(OnMainThread<ads::AdArgs>(
      queue, owner, [this](const void* s, const ads::AdArgs& a) { HandleRewardedAdOpening(s, a); }));
  ad.OnAdFailedToShow.Subscribe(OnMainThread<ads::AdErrorArgs>(
      queue, owner, [this](const void* s, const ads::AdErrorArgs& a) { HandleRewardedAdFailedToShow(s, a); }));
  ad.OnUserEarnedReward.Subscribe(OnMainThread<ads::Reward>(
      queue, owner, [this](const void* s, const ads::Reward& a) { HandleUserEarnedReward(s, a); }));
  ad.OnAdClosed.Subscribe(OnMainThread<ads::AdArgs>(
      queue, owner, [this](const void* s, const ads::AdArgs& a) { HandleRewardedAdClosed(s, a); }));
  // Loading comes after the subscriptions, so that no early event can slip past the handlers.
  ad.LoadAd(engine::ads::AdRequest::ChildDirected());
}

void AdManager::UserChoseToWatchAd() {
  // A click with no loaded advert, or with one already on screen, does nothing, so the pop-up
  // cannot go up without an advert to follow it.
  if (!rewardedAd || !rewardedAd->IsLoaded() || adOnScreen_) return;
  if (quizLink) quizLink->ShowLoadingPopUp();
  // Set before Show, so a reload asked for from here on waits instead of destroying the advert
  // being shown.
  adOnScreen_ = true;
  rewardedAd->Show();
}

// Leaves the rewarded adverts running. The record's flag makes Update switch the remove-adverts
// buttons off, and GoogleAds reads it again in its own Start.
void AdManager::RemoveAds() {
  if (GoogleAds* banners = GoogleAds::Instance) banners->SetEnabled(false);
  if (gameData) gameData->adsRemoved = true;
}

// --- the SDK's events ---

void AdManager::HandleRewardedAdLoaded(const void*, const engine::ads::AdArgs&) {}

void AdManager::HandleRewardedAdFailedToLoad(const void*, const engine::ads::AdErrorArgs&) {}

void AdManager::HandleRewardedAdOpening(const void*, const engine::ads::AdArgs&) {}

void AdManager::HandleRewardedAdFailedToShow(const void*, const engine::ads::AdErrorArgs&) {
  // The loading pop-up went up for this advert, which will never close: take it down.
  if (quizLink) quizLink->HideLoadingPopUp();
  // Cleared before the reload, since CreateAndLoadRewardedAd would otherwise just set
  // reloadAfterClose_ again and return.
  adOnScreen_ = false;
  if (reloadAfterClose_) CreateAndLoadRewardedAd();
}

void AdManager::HandleUserEarnedReward(const void*, const engine::ads::Reward&) {
  // The offer is read when the reward arrives, not when the advert was shown, so a change of
  // rewardedButton in between changes what is paid.
  const AdButton* offer = OfferOf(rewardedButton);
  records::GameData* player = gameData;
  if (!offer || !quizLink || !player) return;
  if (offer->afterQuestionPopUpButton && offer->silverKeyAd) {
    records::Question* question = quizLink->CurrentQuestion();
    // Once isAdWatched is set, a further reward event for the same question pays nothing.
    if (!question || question->isAdWatched) return;
    player->currentSilverKey += 1;
    Spawn(silverKeyEffect, silverKeyCounter);
    question->isAdWatched = true;
  } else if (offer->silverKeyAd) {
    player->currentSilverKey += 1;
    Spawn(silverKeyEffect, silverKeyCounter);
  } else if (offer->passKeyAd) {
    player->passTicket += 1;
    Spawn(passTicketEffect, passTicketCounter);
    // The ticket is added first, so the record already holds it when the quiz goes on into the
    // question.
    quizLink->EnterQuestionAfterPopUp();
  } else if (offer->wheelAd) {
    if (wheelManager) wheelManager->TurnWheel();
  }
}

void AdManager::HandleRewardedAdClosed(const void*, const engine::ads::AdArgs&) {
  if (quizLink) quizLink->HideLoadingPopUp();
  adOnScreen_ = false;
  CreateAndLoadRewardedAd();
}

void AdManager::Spawn(engine::Object* effect, engine::Object* counter) {
  // Without a template there is neither a flight nor a sound; the reward itself is already in the
  // record.
  if (!effect) return;
  if (counter && rewardedButton) {
    // From the offer the player watched the advert for.
    presentation::SendFlights(scene(), *effect, rewardedButton->object(), *counter, 1, 0, 1);
  } else {
    scene().Instantiate(*effect, object().WorldPosition(), object().WorldRotationZ());
  }
  if (presentation::AudioManager::Instance) presentation::AudioManager::Instance->Play("Reward");
}

// --- offers ---

void AdManager::OfferShown(AdButton& offer) {
  // The list holds plain pointers that Update follows each frame, so an offer has to be reported
  // hidden before it is destroyed.
  if (std::find(shownOffers_.begin(), shownOffers_.end(), &offer) == shownOffers_.end()) shownOffers_.push_back(&offer);
  // Right from the frame it shows, not from the next one.
  if (engine::Button* button = offer.button()) KeepOffer(*button, &offer);
}

void AdManager::OfferHidden(AdButton& offer) {
  shownOffers_.erase(std::remove(shownOffers_.begin(), shownOffers_.end(), &offer), shownOffers_.end());
}

bool AdManager::OfferAvailable(const AdButton* offer) const {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return false;
  if (!offer) return true;
  if (offer->afterQuestionPopUpButton && offer->silverKeyAd) {
    const records::Question* question = quizLink ? quizLink->CurrentQuestion() : nullptr;
    return question && !question->isAdWatched;
  }
  // Silver key and pass ticket come before the wheel when a reward is paid, so a spin blocks just
  // the offers that would really turn the wheel.
  if (offer->wheelAd && !offer->silverKeyAd && !offer->passKeyAd) return !(wheelManager && wheelManager->spinning());
  return true;
}

void AdManager::KeepOffer(engine::Button& button, const AdButton* offer) const {
  button.interactable = OfferAvailable(offer);
}

void AdManager::Update() {
  if (Instance != this) return;
  // The current offer may be missing from shownOffers_, so it is handled on its own, and the loop
  // below skips its button.
  if (rewardedButton) KeepOffer(*rewardedButton, OfferOf(rewardedButton));
  for (const AdButton* offer : shownOffers_)
    if (engine::Button* button = offer->button(); button && button != rewardedButton) KeepOffer(*button, offer);
  if (!gameData) return;
  for (engine::Button* button : removeAdButtons)
    if (button) button->interactable = !gameData->adsRemoved;
}

}  // namespace rewards
