/*
 * Spins the prize wheel and pays what it lands on. TurnWheel draws a sector and fixes the final
 * angle at once, so the prize is settled before the disc moves; Update then eases the disc towards
 * it and hands over to GiveAwardByAngle. Paying is kept apart from showing: PayDrawnPrize, guarded
 * by _prizeOwed, can run early from OnDisable, and the pop-up still follows if the spin resumes.
 */
#include "rewards/fortune_wheel_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "presentation/audio_manager.h"
#include "presentation/flight.h"
#include "presentation/rich_text_translator.h"
#include "rewards/ad_button.h"
#include "rewards/ad_manager.h"
#include "rewards/wheel_sectors.h"

namespace rewards {
namespace {

constexpr float kFullTurns = 5 * 360;

using presentation::PlaySound;

}  // namespace

void FortuneWheelManager::OnEnable() {
  if (auto* ads = AdManager::Instance) ads->wheelManager = this;
}

void FortuneWheelManager::OnDisable() {
  // A hidden spin waits for its screen to come back, an ending one never ends: either way the prize is the
  // player's now, and is saved with the frame.
  if (_isStarted) PayDrawnPrize();
}

void FortuneWheelManager::OnDestroy() {
  // Clears the link only while it still points here, because another wheel may have registered
  // itself since.
  if (auto* ads = AdManager::Instance; ads && ads->wheelManager == this) ads->wheelManager = nullptr;
}

void FortuneWheelManager::TurnWheel() {
  if (_isStarted) return;
  PlaySound("PrizeWheel");
  _currentLerpRotationTime = 0;
  // Fills in 30, 60, ... 360 degrees, one angle for each of the twelve sectors.
  for (size_t i = 0; i < _sectorsAngles.size(); ++i) _sectorsAngles[i] = 30.0f * static_cast<float>(i + 1);
  const int r = engine().random().Range(0, static_cast<int>(_sectorsAngles.size()));
  const float drawn = _sectorsAngles[static_cast<size_t>(r)];
  _isStarted = true;
  _prizeOwed = true;
  // Negative turns the disc clockwise. A draw of r = 2 gives 90 degrees, so the final angle is
  // -(90 + 1800) = -1890.
  _finalAngle = -(drawn + kFullTurns);
}

void FortuneWheelManager::PayDrawnPrize() {
  if (!_prizeOwed) return;
  // Cleared before paying, so the prize cannot be paid a second time. For a final angle of -1890
  // the remainder is -90, which picks the sector.
  _prizeOwed = false;
  // Where the disc comes to rest: keeps the sign of _finalAngle, -330 to 0.
  if (const WheelSector* sector = SectorAtRest(static_cast<int>(std::fmod(_finalAngle, 360.0f))))
    RewardCoins(sector->currency, sector->amount);
}

void FortuneWheelManager::ShowHintCounters() {
  const records::GameData* player = gameData;
  if (!player) return;
  const int uses[3] = {player->hintCorrect, player->hintFalse, player->hintInfo};
  for (size_t i = 0; i < 3 && i < hintPanelText.size(); ++i) {
    if (!hintPanelText[i]) continue;
    // Sixteen characters hold the x and the longest int, eleven characters with its sign. The text
    // has no terminating zero, so its length is passed along.
    char text[16] = {'x'};
    const auto [end, ec] = std::to_chars(text + 1, text + sizeof text, uses[i]);
    if (ec == std::errc()) hintPanelText[i]->SetText({text, static_cast<size_t>(end - text)});
  }
}

void FortuneWheelManager::Update() {
  ShowHintCounters();
  if (TurnButton) {
    // Never during a spin; and when the button is the wheel's advert offer, only with an advert to pay the turn.
    bool on = !_isStarted;
    const auto* offer = TurnButton->object().GetComponent<AdButton>();
    // Without an advert manager the button depends on the spin alone.
    if (on && offer && offer->rewardedAdButton && AdManager::Instance) on = AdManager::Instance->OfferAvailable(offer);
    TurnButton->interactable = on;
  }
  if (!_isStarted) return;
  _currentLerpRotationTime += engine().time().deltaTime;
  // The last frame overshoots, so the time is cut back to the full four seconds and the easing
  // below gives exactly 1. _startAngle must be reduced before GiveAwardByAngle, which reads the
  // sector from it. The disc is then set to _startAngle + (_finalAngle - _startAngle), which is
  // the final angle.
  if (_currentLerpRotationTime > kSpinSeconds) {
    _isStarted = false;
    _currentLerpRotationTime = kSpinSeconds;
    _startAngle = std::fmod(_finalAngle, 360.0f);  // keeps the sign of _finalAngle: -330 to 0
    GiveAwardByAngle();
  }
  // The factor is 1 / kSpinSeconds, so the two must change together. After two seconds t is 0.5
  // and eased is 0.125 * (10 + 0.5 * (3 - 15)) = 0.5, half the way.
  const float t = _currentLerpRotationTime * 0.25f;
  const float eased = std::clamp(t * t * t * (10 + t * (6 * t - 15)), 0.0f, 1.0f);
  if (circle) circle->localEulerAngles = {0, 0, _startAngle + (_finalAngle - _startAngle) * eased};
}

void FortuneWheelManager::GiveAwardByAngle() {
  PlaySound("SoftBlip");
  // Pays nothing if OnDisable has already paid during this spin; the pop-up and flights below
  // appear either way.
  PayDrawnPrize();
  const WheelSector* sector = SectorAtRest(static_cast<int>(_startAngle));
  if (!sector) return;
  if (prizePopUp) prizePopUp->Show();
  if (prizeText) prizeText->key = sector->prizeKey;
  for (engine::Object* picture : prizeImages)
    if (picture) picture->Hide();
  if (sector->currency < static_cast<int>(prizeImages.size()))
    if (engine::Object* picture = prizeImages[static_cast<size_t>(sector->currency)]) picture->Show();
  const auto c = static_cast<size_t>(sector->currency);
  engine::Object* effect = sector->currency < kBurstCount && c < effects.size() ? effects[c] : nullptr;
  if (!effect) return;
  engine::Object* counter = c < counters.size() ? counters[c] : nullptr;
  engine::Object* picture = c < prizeImages.size() ? prizeImages[c] : nullptr;
  if (counter && picture) {
    // At most five copies fly, though the full amount is still passed on: an amount of 8 would
    // send 5. The record is not affected, as the prize was paid above.
    presentation::SendFlights(scene(), *effect, *picture, *counter, std::min(sector->amount, 5), 0.12f,
                              sector->amount);
  } else if (circle) {
    scene().Instantiate(*effect, circle->WorldPosition(), object().WorldRotationZ());
  }
}

// An index outside the cases changes nothing. kEveryHint adds the whole amount to each of the
// three hints, so 2 would give six uses in all.
void FortuneWheelManager::RewardCoins(int currencyIndex, int awardAmount) {
  records::GameData* player = gameData;
  if (!player) return;
  switch (currencyIndex) {
    case kSilverKey:
      player->currentSilverKey += awardAmount;
      break;
    case kGoldKey:
      player->goldKey += awardAmount;
      break;
    case kPassTicket:
      player->passTicket += awardAmount;
      break;
    case kHintCorrect:
      player->hintCorrect += awardAmount;
      break;
    case kHintFalse:
      player->hintFalse += awardAmount;
      break;
    case kHintInfo:
      player->hintInfo += awardAmount;
      break;
    case kEveryHint:
      player->hintInfo += awardAmount;
      player->hintFalse += awardAmount;
      player->hintCorrect += awardAmount;
      break;
    default:
      break;
  }
}

}  // namespace rewards
