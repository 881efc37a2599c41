// The settings screen's volume control: a slider from silence (0) to full
// volume (1) that hands the master volume to the controller in decibels
// (SetVolume), and shows the stored volume when it first runs.
#pragma once

#include "engine/component.h"

namespace engine {
class Slider;
}

namespace presentation {

class VolumeSlider : public engine::ComponentOf<VolumeSlider> {
 public:
  static constexpr const char* kTypeName = "VolumeSlider";

  // Slider position (0 to 1) to decibels and back: 20 log10, with -80 dB as silence.
  static float ToDecibels(float position);
  static float ToPosition(float decibels);

  void Awake() override;
  void Start() override;

 private:
  engine::Slider* slider_ = nullptr;
};

}  // namespace presentation
