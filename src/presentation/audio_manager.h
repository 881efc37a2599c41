// The game's sound effects, played by name. The scene lists the sounds; when
// the manager is created it gives each its own audio source on the manager's
// object, and from then on any component plays, stops, fades or picks at
// random among them by name. The first manager lives for the whole run (it
// survives scene loads); one made by a later load of the scene removes itself.
//
// A name is looked up exactly (case-sensitive); the first sound of that name
// wins. An unknown name logs the warning "Sound: <name> not found!" and does
// nothing else.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"

namespace presentation {

struct Sound {
  std::string name;
  engine::AudioClip clip;
  float volume = 1;  // 0 to 1
  float pitch = 1;   // 0.1 to 3
  bool loop = false;
  engine::AudioMixerGroup* audioMixerGroup = nullptr;
  engine::AudioSource* source = nullptr;  // made by the manager
};

// Plays a named sound through the one AudioManager; nothing while there is none.
void PlaySound(const std::string& name);

class AudioManager : public engine::ComponentOf<AudioManager> {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  static inline AudioManager* Instance = nullptr;

  std::vector<Sound> sounds;

  // From the beginning, also when it is already playing.
  void Play(const std::string& name);
  void Stop(const std::string& name);
  // One fade step towards volume, called once a frame: up by a tenth of the
  // frame time (to at most a positive target), or down to a target of 0 by a
  // tenth of the frame time; a positive target below the current volume is
  // taken at once, a negative one changes nothing.
  void Volume(const std::string& name, float volume);
  // One of the named sounds at random; nothing when any of them is missing.
  void PlayRandom(const std::vector<std::string>& names);

  void Awake() override;
  void OnDestroy() override;

 private:
  Sound* Find(const std::string& name);
};

}  // namespace presentation
