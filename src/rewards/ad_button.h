// The flags of a rewarded-advert offer, on the offer's button: what watching
// the advert grants and where the offer sits. An offer that becomes active
// makes itself the advert manager's current offer, whose flags decide the
// reward; while it is shown, the manager keeps it interactable only when an
// advert is loaded (and, after a question, only until that question's silver
// key has been granted).
#pragma once

#include "engine/component.h"

namespace engine {
class Button;
}

namespace rewards {

class AdButton : public engine::ComponentOf<AdButton> {
 public:
  static constexpr const char* kTypeName = "AdButton";

  bool rewardedAdButton = false;          // offers a rewarded advert
  bool afterQuestionPopUpButton = false;  // sits on a result pop-up
  bool silverKeyAd = false;               // grants one silver key
  bool passKeyAd = false;                 // grants one pass ticket
  bool wheelAd = false;                   // grants a turn of the prize wheel

  // The offer's click: makes its button the current offer (several offers can
  // be on screen at once, and the reward must follow the one the player chose),
  // then asks the advert manager to play the advert.
  void Watch();

  engine::Button* button() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rewards
