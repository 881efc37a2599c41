/*
 * Turns a source's settings into calls on the engine's audio device. Play loads the clip by path,
 * works out a gain from mute, volume and mixer, and keeps the voice it gets back; Update sends
 * later gain changes to that voice, and Stop or disabling the source ends it. The null device only
 * records what it was asked to play.
 */
#include "engine/audio.h"

#include <cmath>

#include "engine/engine.h"

namespace engine {

ClipId NullAudioDevice::LoadClip(std::string_view assetPath) {
  // An id is the clip's position plus one, which leaves 0 free to mean not loaded.
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i] == assetPath) return static_cast<ClipId>(i + 1);
  clips_.emplace_back(assetPath);
  return static_cast<ClipId>(clips_.size());
}

VoiceId NullAudioDevice::Play(ClipId clip, float gain, float pitch, bool loop) {
  if (clip <= 0 || clip > static_cast<ClipId>(clips_.size())) return 0;
  played.push_back({clips_[clip - 1], gain, pitch, loop});
  return 0;
}

float DecibelsToGain(float db) {
  // At -80 and below the result is exactly 0, where the formula would leave 0.0001; -20 gives 0.1.
  if (db <= -80.0f) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name) {
  // Each group has its own allocation, so references to it survive the vector's growth.
  groups_.push_back(std::make_unique<AudioMixerGroup>(AudioMixerGroup{std::move(name), this}));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  for (auto& g : groups_)
    if (g->name == name) return g.get();
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  value = it->second;
  return true;
}

float AudioMixer::gain() const {
  float db = 0;
  return GetFloat("volume", db) ? DecibelsToGain(db) : 1.0f;
}

float AudioSource::EffectiveGain(float scale) const {
  if (mute) return 0;
  const float group = outputAudioMixerGroup && outputAudioMixerGroup->mixer ? outputAudioMixerGroup->mixer->gain() : 1;
  return volume * scale * group;
}

void AudioSource::Play() {
  if (!clip) return;
  AudioDevice& device = engine().audio();
  // Only one voice is remembered, so the old one must end before its id is overwritten.
  Stop();
  const ClipId id = device.LoadClip(clip->path);
  playing_.gain = EffectiveGain(1);
  playing_.voice = device.Play(id, playing_.gain, pitch, loop);
}

void AudioSource::Stop() {
  if (playing_.voice) engine().audio().Stop(playing_.voice);
  playing_.voice = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  AudioDevice& device = engine().audio();
  // The voice isn't kept, so Stop and later volume changes don't reach a one-shot.
  device.Play(device.LoadClip(oneShot.path), EffectiveGain(volumeScale), pitch, false);
}

bool AudioSource::isPlaying() const { return playing_.voice && engine().audio().IsPlaying(playing_.voice); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (!playing_.voice) return;
  const float gain = EffectiveGain(1);
  if (gain != playing_.gain) {
    playing_.gain = gain;
    engine().audio().SetGain(playing_.voice, gain);
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
