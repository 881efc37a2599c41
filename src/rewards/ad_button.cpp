/*
 * Ties an offer's button to the advert manager: showing it registers the offer, and a click makes
 * it current before the advert is requested.
 */
#include "rewards/ad_button.h"

#include "engine/object.h"
#include "engine/widgets/button.h"
#include "rewards/ad_manager.h"

namespace rewards {

engine::Button* AdButton::button() const { return object().GetComponent<engine::Button>(); }

void AdButton::OnEnable() {
  if (!rewardedAdButton) return;
  if (AdManager* ads = AdManager::Instance) {
    ads->rewardedButton = button();
    ads->OfferShown(*this);
  }
}

void AdButton::OnDisable() {
  if (AdManager* ads = AdManager::Instance) ads->OfferHidden(*this);
}

void AdButton::Watch() {
  AdManager* ads = AdManager::Instance;
  if (!ads) return;
  // Set before the advert plays, because the reward handler finds the flags through
  // rewardedButton.
  if (rewardedAdButton) ads->rewardedButton = button();
  ads->UserChoseToWatchAd();
}

}  // namespace rewards
