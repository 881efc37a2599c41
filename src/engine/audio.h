// Sound: clips from the assets folder, audio sources that play them, and an
// audio mixer whose exposed parameter "volume" (decibels: 0 is full volume,
// -80 is silence) scales every source routed to its groups. The platform's
// AudioDevice does the mixing; NullAudioDevice plays silently.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"

namespace engine {

using ClipId = int;   // 0: not loaded
using VoiceId = int;  // 0: not playing

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The same id for the same path every time; 0 (reported once) when it can't be loaded.
  virtual ClipId LoadClip(std::string_view assetPath) = 0;
  virtual float ClipLength(ClipId clip) const = 0;  // seconds
  virtual VoiceId Play(ClipId clip, float gain, float pitch, bool loop) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

// Plays nothing, but keeps a list of what it was asked to play.
class NullAudioDevice : public AudioDevice {
 public:
  ClipId LoadClip(std::string_view assetPath) override;
  float ClipLength(ClipId) const override { return 0; }
  VoiceId Play(ClipId clip, float gain, float pitch, bool loop) override;
  void SetGain(VoiceId, float) override {}
  void Stop(VoiceId) override {}
  bool IsPlaying(VoiceId) const override { return false; }

  struct Played {
    std::string clip;
    float gain, pitch;
    bool loop;
  };
  std::vector<Played> played;

 private:
  std::vector<std::string> clips_;
};

float DecibelsToGain(float db);

class AudioMixer;

struct AudioMixerGroup {
  std::string name;
  AudioMixer* mixer = nullptr;
};

class AudioMixer {
 public:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  AudioMixerGroup& AddGroup(std::string name);
  AudioMixerGroup* FindGroup(std::string_view name);
  // Exposed parameters; the game's is "volume". False for an unknown name.
  void ExposeParameter(std::string name, float value) { params_[std::move(name)] = value; }
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  // The linear gain that "volume" gives to every source of this mixer.
  float gain() const;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, float> params_;
};

struct AudioClip {
  std::string path;  // asset path of the sound file
  std::string name;
};

class AudioSource : public ComponentOf<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  const AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  AudioMixerGroup* outputAudioMixerGroup = nullptr;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  bool isPlaying() const;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  float EffectiveGain(float scale) const;
  // What plays now; a copy of the source (a template's copy) starts silent.
  struct Playing {
    VoiceId voice = 0;
    float gain = -1;
    Playing() = default;
    Playing(const Playing&) {}
    Playing& operator=(const Playing&) { return *this; }
  };
  Playing playing_;
};

}  // namespace engine
