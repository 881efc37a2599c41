// The prize wheel on the wheel screen. A turn is paid by a rewarded advert:
// the advert manager calls TurnWheel when a wheel offer's reward is earned.
// A spin draws one of the twelve sectors, turns the disc clockwise through
// five full turns plus the drawn angle in four seconds, eased by
// 6t^5 - 15t^4 + 10t^3, and grants the prize of the sector it rests on (see
// wheel_sectors.h): the prize pop-up with its text and picture, and for keys
// and tickets their flights from the pop-up's picture to their counters on
// the bar (or, without counters, a burst over the wheel). The next spin starts
// where the disc rests.
//
// Every frame while the screen is shown: the three hint counters ("x3"), the
// turn button interactable exactly while no spin runs (and, when it is the
// wheel's advert offer, an advert is there to pay the turn), and the spin's
// progress (a hidden screen freezes the spin). Whenever it is shown, the
// wheel makes itself the advert manager's wheel.
//
// The turn was paid for with an advert, so its prize is paid once whatever
// comes between: a wheel that stops being active mid-spin (its screen left,
// the scene loaded again for a language switch or a reset, the game
// quitting) pays the drawn prize then; a spin that goes on afterwards ends
// with its pop-up as ever, and pays nothing more.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "records/game_data.h"

namespace engine {
class Button;
class Object;
class RichTextLabel;
}  // namespace engine

namespace presentation {
class RichTextTranslator;
}

namespace rewards {

class FortuneWheelManager : public engine::ComponentOf<FortuneWheelManager> {
 public:
  static constexpr const char* kTypeName = "FortuneWheelManager";
  static constexpr float kSpinSeconds = 4;

  // --- set in the scene ---
  records::GameData* gameData = nullptr;  // the player's record: the prizes go into it, the hint counters show it
  engine::Button* TurnButton = nullptr;
  engine::Object* circle = nullptr;                   // the disc; bursts appear at its place
  std::vector<engine::Object*> effects;               // templates: silver keys, gold key, pass ticket
  std::vector<engine::Object*> counters;              // where each of them flies (a Flight template), by index
  std::vector<engine::RichTextLabel*> hintPanelText;  // hintCorrect, hintFalse, hintInfo
  engine::Object* prizePopUp = nullptr;
  presentation::RichTextTranslator* prizeText = nullptr;  // willUpdate set: the wheel re-keys it
  std::vector<engine::Object*> prizeImages;               // by currency index, 0 to 6

  // Starts a spin unless one runs.
  void TurnWheel();
  bool spinning() const { return _isStarted; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GiveAwardByAngle();
  // Grants the drawn prize unless it is paid already.
  void PayDrawnPrize();
  void RewardCoins(int currencyIndex, int awardAmount);
  void ShowHintCounters();

  bool _isStarted = false;
  bool _prizeOwed = false;  // drawn by the spin and not paid yet
  std::array<float, 12> _sectorsAngles{};
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
};

}  // namespace rewards
