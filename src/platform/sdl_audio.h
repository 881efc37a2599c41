// The engine's AudioDevice on SDL2_mixer: clips (WAV, OGG) loaded from the
// assets folder, played on one of 32 channels with a gain and a pitch (a
// resampled copy of the clip, cached per pitch step of 0.01).
//
// Without a sound device (none opened on purpose, or opening failed: no
// sound card, as in CI) it plays silently: clips still load and report their
// real length (WAV and Ogg Vorbis), Play returns 0 and nothing is playing.
// SDL_AUDIODRIVER picks the driver as usual ("dummy" plays into nothing).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "platform/sdl_handles.h"

namespace engine {
class Log;
}

namespace platform {

class SdlAudio final : public engine::AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // Sample frames the device mixes at a time: a tap's sound comes that much later at most.
  static constexpr int kBufferFrames = 1024;

  // openDevice false: silent from the start, without a warning.
  SdlAudio(std::string assetsPath, engine::Log& log, bool openDevice, int bufferFrames = kBufferFrames);
  // The device opened later, by OpenDevice (the browser opens it once the first frame is on the screen):
  // until then every clip waits for it as a clip on its way does, with no length, and plays nothing.
  struct OpenLater {};
  SdlAudio(std::string assetsPath, engine::Log& log, OpenLater, int bufferFrames = kBufferFrames);
  // Opens the device asked for later (at most once): false, and silent from then on, when it cannot.
  bool OpenDevice();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  engine::ClipId LoadClip(std::string_view assetPath) override;
  float ClipLength(engine::ClipId clip) const override;
  engine::VoiceId Play(engine::ClipId clip, float gain, float pitch, bool loop) override;
  void SetGain(engine::VoiceId voice, float gain) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;

  // Tells which sounds are still on their way to the assets folder (the browser fetches them after the
  // first frame): such a clip gets its id at once and plays nothing (length 0) until it has come.
  void SetSoundsOnTheirWay(std::function<bool(const std::string& assetPath)> onTheirWay) {
    onTheirWay_ = std::move(onTheirWay);
  }
  // Loads the awaited clips that have come, a few a call (the rest at the next).
  void LoadArrived();
  static constexpr int kArrivalsPerCall = 2;
  int awaitedClips() const { return awaited_; }

  bool silent() const { return !open_; }
  // Resampled copies made so far (for tests).
  size_t pitchedCopies() const;

  // The length in seconds of a WAV or Ogg Vorbis file, read without a sound
  // device; negative when the file can't be read or is another format.
  static float ProbeLength(const std::string& fullPath);

 private:
  struct Pitched {
    std::vector<Uint8> samples;
    sdl::ChunkPtr chunk;  // plays samples; declared after them
  };
  struct Clip {
    std::string path;
    float length = 0;
    sdl::ChunkPtr chunk;
    std::map<int, Pitched> pitched;  // by pitch * 100
    bool awaited = false;            // on its way: no chunk yet
  };
  // Decodes the clip's file into its chunk; false (and a warning) when it cannot.
  bool Decode(Clip& clip);

  Mix_Chunk* ChunkFor(Clip& clip, float pitch);
  int ChannelOf(engine::VoiceId voice) const;

  std::string assetsPath_;
  engine::Log& log_;
  std::unique_ptr<sdl::Subsystem> audioSystem_;
  std::unique_ptr<sdl::MixerLibrary> mixerLibrary_;
  bool open_ = false;
  bool deviceLater_ = false;  // asked for later, not opened yet
  int bufferFrames_ = kBufferFrames;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  bool warnedFormat_ = false;
  std::vector<std::unique_ptr<Clip>> clips_;  // id = index + 1
  std::unordered_map<std::string, engine::ClipId> byPath_;
  std::function<bool(const std::string&)> onTheirWay_;
  int awaited_ = 0;
  std::vector<engine::VoiceId> channelVoice_ = std::vector<engine::VoiceId>(kChannels, 0);
  engine::VoiceId nextVoice_ = 0;
};

}  // namespace platform
