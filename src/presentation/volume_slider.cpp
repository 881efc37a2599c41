/*
 * Maps slider positions to decibels and back; Awake forwards the player's changes to the
 * controller, and Start shows the stored volume.
 */
#include "presentation/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/widgets/slider.h"
#include "quiz/game_manager.h"

namespace presentation {

float VolumeSlider::ToDecibels(float position) {
  // Written as a negation so that NaN also ends as silence; 0.0001 is the position where the
  // formula reaches -80.
  if (!(position > 0.0001f)) return -80.0f;
  // Position 0.5 gives about -6 dB, and 1 gives 0 dB.
  return std::clamp(20.0f * std::log10(position), -80.0f, 0.0f);
}

float VolumeSlider::ToPosition(float decibels) {
  if (!(decibels > -80.0f)) return 0;
  return std::clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f);
}

void VolumeSlider::Awake() {
  slider_ = object().GetComponent<engine::Slider>();
  if (!slider_) return;
  slider_->onValueChanged.AddListener([](float position) {
    if (auto* game = quiz::GameManager::Instance) game->SetVolume(ToDecibels(position));
  });
}

void VolumeSlider::Start() {
  auto* game = quiz::GameManager::Instance;
  // Set without notifying, so that showing the volume does not store it again.
  if (slider_ && game && game->gameData) slider_->SetValueWithoutNotify(ToPosition(game->gameData->volume));
}

}  // namespace presentation
