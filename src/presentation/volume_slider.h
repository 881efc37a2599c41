// The settings screen's volume control: a slider from silence (0) to full
// volume (1) that hands the master volume to the controller in decibels
// (setVolume, the controller's SetVolume), and shows the player's stored
// volume when it first runs. The scene's assembly links both.
#pragma once

#include <functional>

#include "engine/component.h"
#include "records/game_data.h"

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

  const records::GameData* gameData = nullptr;  // the player's record: its volume, in decibels
  std::function<void(float decibels)> setVolume;

  void Awake() override;
  void Start() override;

 private:
  engine::Slider* slider_ = nullptr;
};

}  // namespace presentation
