/*
 * Binds each listed sound to an audio source in Awake, after which the other methods reach that
 * source through Find. Only the component that claims Instance gets this far, so a Sound's source
 * stays null elsewhere and is tested before use. PlaySound is the way in for callers that hold no
 * manager.
 */
#include "presentation/audio_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/instance.h"

namespace presentation {

void AudioManager::Awake() {
  if (!engine::ClaimInstance(Instance, *this)) return;
  scene().DontDestroyOnLoad(object());
  for (Sound& s : sounds) {
    auto& source = object().AddComponent<engine::AudioSource>();
    // The source points into the element of sounds, so the list must not grow or be reordered
    // after this: moved elements would leave clip dangling.
    source.clip = &s.clip;
    source.volume = s.volume;
    source.pitch = s.pitch;
    source.loop = s.loop;
    source.outputAudioMixerGroup = s.audioMixerGroup;
    s.source = &source;
  }
}

void AudioManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

Sound* AudioManager::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  engine().log().Warning("Sound: " + name + " not found!");
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  if (Sound* s = Find(name); s && s->source) s->source->Play();
}

void AudioManager::Stop(const std::string& name) {
  if (Sound* s = Find(name); s && s->source) s->source->Stop();
}

void AudioManager::Volume(const std::string& name, float volume) {
  Sound* s = Find(name);
  if (!s || !s->source) return;
  float& current = s->source->volume;
  // A frame of 0.02 s gives a step of 0.002, so a fade from 0 to 1 takes about ten seconds.
  const float step = engine().time().deltaTime / 10.0f;
  if (current != volume) engine().StayAwake();  // a fade goes on with nothing on screen moving
  if (volume > 0 && current != volume) {
    current += step;
    if (current >= volume) current = volume;
  } else if (volume == 0 && current != volume) {
    current = std::max(0.0f, current - step);
  }
}

void AudioManager::PlayRandom(const std::vector<std::string>& names) {
  std::vector<Sound*> found;
  for (const std::string& name : names) {
    Sound* s = Find(name);
    if (!s) return;
    found.push_back(s);
  }
  // With no names there is nothing to index below.
  if (found.empty()) return;
  Sound* pick = found[static_cast<size_t>(engine().random().Range(0, static_cast<int>(found.size())))];
  if (pick->source) pick->source->Play();
}

void PlaySound(const std::string& name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}

}  // namespace presentation
