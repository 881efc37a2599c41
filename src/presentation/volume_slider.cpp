/*
 * Converts between slider positions and decibels, passing the player's moves on through setVolume.
 */
#include "presentation/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/widgets/slider.h"

namespace presentation {

float VolumeSlider::ToDecibels(float position) {
  // The negated test also turns NaN into silence; 0.0001 is where 20 log10 reaches -80.
  if (!(position > 0.0001f)) return -80.0f;
  return std::clamp(20.0f * std::log10(position), -80.0f, 0.0f);
}

float VolumeSlider::ToPosition(float decibels) {
  if (!(decibels > -80.0f)) return 0;
  return std::clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f);
}

void VolumeSlider::Awake() {
  slider_ = object().GetComponent<engine::Slider>();
  if (!slider_) return;
  slider_->onValueChanged.AddListener([this](float position) {
    if (setVolume) setVolume(ToDecibels(position));
  });
}

void VolumeSlider::Start() {
  // Set without notifying, so showing the stored volume doesn't send it back through setVolume.
  if (slider_ && gameData) slider_->SetValueWithoutNotify(ToPosition(gameData->volume));
}

}  // namespace presentation
