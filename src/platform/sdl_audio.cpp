/*
 * Plays sounds through SDL_mixer, and carries on silently when no device opens. LoadClip turns an
 * asset path into an id, one more than the clip's place in clips_. Play puts a clip on a free
 * channel and returns a voice number, which SetGain, Stop and IsPlaying look up again in
 * channelVoice_. Clips loaded before the device is opened, or whose files are still on their way,
 * are marked awaited, and LoadArrived decodes them in later calls. Without a device a clip has no
 * samples, just a length worked out from its file.
 */
#include "platform/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace platform {

namespace {

constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;  // the sound list offers 0.1 to 3

// Maps a gain of 0 to 1 onto the mixer's 0 to 128 and caps louder ones: 0.5 gives 64, 3.0 gives
// 128.
int GainToVolume(float gain) {
  if (!(gain > 0.0f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// Reads the bytes lowest first whatever the machine's own order: 44 AC 00 00 (hex) gives 44100.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Samples per channel of an Ogg Vorbis stream (the last page's granule
// position) divided by its rate; negative when it isn't one.
float OggVorbisLength(const std::string& data) {
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const size_t n = data.size();
  size_t pos = 0;
  uint32_t serial = 0, rate = 0;
  int64_t lastGranule = -1;
  bool first = true;
  // Walks page by page: a 27-byte header, a table of segment sizes, then the body those sizes add
  // up to. A page cut off by the end of the data stops the walk, and the length comes from the
  // whole pages before it.
  while (pos + 27 <= n && std::memcmp(d + pos, "OggS", 4) == 0) {
    const unsigned char* h = d + pos;
    int64_t granule = 0;
    // The position is stored lowest byte first, so it is built from the last byte down. A page on
    // which no packet ends carries -1, which the granule >= 0 test below passes over.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | h[6 + i];
    const uint32_t pageSerial = Le32(h + 14);
    const size_t segments = h[26];
    if (pos + 27 + segments > n) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += h[27 + i];
    const unsigned char* payload = h + 27 + segments;
    if (pos + 27 + segments + body > n) break;
    if (first) {
      // The identification header: 0x01 "vorbis", version, channels, rate.
      if (body < 16 || payload[0] != 1 || std::memcmp(payload + 1, "vorbis", 6) != 0) return -1;
      rate = Le32(payload + 12);
      serial = pageSerial;
      first = false;
    } else if (pageSerial == serial && granule >= 0) {
      lastGranule = granule;
    }
    pos += 27 + segments + body;
  }
  if (rate == 0 || lastGranule < 0) return -1;
  // For example, a last position of 441000 at 44100 Hz is 10 seconds.
  return static_cast<float>(static_cast<double>(lastGranule) / rate);
}

// While the sound device is being looked for, what the sound libraries print straight to standard error (ALSA's
// "cannot find card" lines on a machine without sound) goes nowhere: the game says it in one line of its own.
class QuietStandardError {
 public:
  // The redirection covers the whole process, other threads included, so it should be held
  // briefly. If the original descriptor cannot be duplicated, nothing is redirected, since there
  // would be no way back.
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

// deviceLater_ starts as openDevice so that OpenDevice gets past its own guard. When it is false,
// later OpenDevice calls do nothing and the object stays silent.
SdlAudio::SdlAudio(std::string assetsPath, engine::Log& log, bool openDevice, int bufferFrames)
    : assetsPath_(std::move(assetsPath)), log_(log), deviceLater_(openDevice), bufferFrames_(bufferFrames) {
  if (openDevice) OpenDevice();
}

SdlAudio::SdlAudio(std::string assetsPath, engine::Log& log, OpenLater, int bufferFrames)
    : assetsPath_(std::move(assetsPath)), log_(log), deviceLater_(true), bufferFrames_(bufferFrames) {}

// Makes one attempt in the object's life: clearing deviceLater_ first means that later calls just
// report the result, even after a failure.
bool SdlAudio::OpenDevice() {
  if (!deviceLater_) return open_;
  deviceLater_ = false;
  bool opened = false;
  {
    QuietStandardError quiet;
    audioSystem_ = std::make_unique<sdl::Subsystem>(SDL_INIT_AUDIO);
    if (audioSystem_->ok()) {
      mixerLibrary_ = std::make_unique<sdl::MixerLibrary>();
      opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, bufferFrames_) == 0;
    }
  }
  if (!audioSystem_->ok()) {
    log_.Warning("No sound device (" + audioSystem_->error() + "); the game plays without sound");
    audioSystem_.reset();
    return false;
  }
  if (!opened) {
    // The error text is read before the mixer library and the audio subsystem are shut down, in
    // that order, the reverse of their start.
    log_.Warning("No sound device (" + std::string(Mix_GetError()) + "); the game plays without sound");
    mixerLibrary_.reset();
    audioSystem_.reset();
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // The device may settle on another rate or channel count than was asked for. Decode and ChunkFor
  // do their arithmetic with these actual values.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  const char* driver = SDL_GetCurrentAudioDriver();
  log_.Info("Sound: " + std::string(driver ? driver : "?") + ", " + std::to_string(frequency_) + " Hz, " +
            std::to_string(channels_) + " channels");
  return true;
}

SdlAudio::~SdlAudio() {
  // Playback stops first, because the mixer may still be reading the samples that clearing clips_
  // frees.
  if (open_) Mix_HaltChannel(-1);
  clips_.clear();  // the chunks go before the device
  if (open_) Mix_CloseAudio();
  mixerLibrary_.reset();
  audioSystem_.reset();
}

float SdlAudio::ProbeLength(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return -1;
  char magic[4] = {};
  in.read(magic, 4);
  if (std::memcmp(magic, "RIFF", 4) == 0) {
    in.close();
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &wav, &buffer, &length)) return -1;
    SDL_FreeWAV(buffer);
    const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return -1;
    // Bytes to frames to seconds: 176400 bytes of 16-bit stereo are 44100 frames, one second at
    // 44100 Hz.
    return static_cast<float>(length / frameBytes / wav.freq);
  }
  if (std::memcmp(magic, "OggS", 4) == 0) {
    in.close();
    const auto data = engine::ReadWholeFile(fullPath);
    return data ? OggVorbisLength(*data) : -1;
  }
  return -1;
}

engine::ClipId SdlAudio::LoadClip(std::string_view assetPath) {
  const std::string key(assetPath);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  engine::ClipId& slot = byPath_[key];
  // The path is entered as 0 before anything can fail, so a sound that is refused or missing is
  // warned about once and later calls return 0 straight away.
  slot = 0;
  if (!engine::Resources::IsSafeRelativePath(assetPath)) {
    log_.Warning("Sound \"" + key + "\" is refused: its path must stay inside the assets folder");
    return 0;
  }
  const std::string full = engine::JoinPath(assetsPath_, assetPath);
  auto clip = std::make_unique<Clip>();
  clip->path = key;
  if (deviceLater_ || (onTheirWay_ && onTheirWay_(key))) {
    clip->awaited = open_ || deviceLater_;  // silent anyway without a device: nothing to decode when it comes
    awaited_ += clip->awaited ? 1 : 0;
  } else if (open_) {
    if (!Decode(*clip)) return 0;
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
      log_.Warning("Sound " + key + " cannot be loaded: there is no file " + full);
      return 0;
    }
    clip->length = std::max(0.0f, ProbeLength(full));
  }
  clips_.push_back(std::move(clip));
  // Taken after the push, so the first clip gets 1 and 0 stays free to mean no clip.
  slot = static_cast<engine::ClipId>(clips_.size());
  return slot;
}

// Needs an open device, since the mixer converts the file to the device's format while loading.
// That is why the length follows from the converted size: 352800 bytes at 176400 bytes per second
// last 2 seconds.
bool SdlAudio::Decode(Clip& clip) {
  const std::string full = engine::JoinPath(assetsPath_, clip.path);
  clip.chunk.reset(Mix_LoadWAV(full.c_str()));
  if (!clip.chunk) {
    log_.Warning("Sound " + clip.path + " cannot be loaded: " + std::string(Mix_GetError()));
    return false;
  }
  const double bytesPerSecond = static_cast<double>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_ * frequency_;
  clip.length = bytesPerSecond > 0 ? static_cast<float>(clip.chunk->alen / bytesPerSecond) : 0.0f;
  return true;
}

void SdlAudio::LoadArrived() {
  if (deviceLater_) return;  // the clips wait for the device too
  int loads = 0;
  for (auto& clip : clips_) {
    // Caps the decoding done in one call at kArrivalsPerCall clips; the rest stay awaited for the
    // next call. Clips whose files are still on their way don't count towards the cap.
    if (awaited_ == 0 || loads == kArrivalsPerCall) return;
    if (!clip->awaited || (onTheirWay_ && onTheirWay_(clip->path))) continue;
    clip->awaited = false;  // come (or given up on by the page): decoded now, or silent after a warning
    --awaited_;
    ++loads;
    if (open_) {
      Decode(*clip);
    } else {  // the device asked for later could not be opened: silent, with its real length
      clip->length = std::max(0.0f, ProbeLength(engine::JoinPath(assetsPath_, clip->path)));
    }
  }
}

float SdlAudio::ClipLength(engine::ClipId clip) const {
  if (clip <= 0 || clip > static_cast<engine::ClipId>(clips_.size())) return 0;
  return clips_[static_cast<size_t>(clip - 1)]->length;
}

size_t SdlAudio::pitchedCopies() const {
  size_t n = 0;
  for (const auto& c : clips_) n += c->pitched.size();
  return n;
}

// Returns the clip's samples resampled for the pitch, made on first use and kept per hundredth of
// pitch. The original chunk is the fallback whenever a copy cannot be made, so the sound still
// plays. The clip must already be decoded.
Mix_Chunk* SdlAudio::ChunkFor(Clip& clip, float pitch) {
  if (!(pitch == pitch)) pitch = 1;  // NaN
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  // Rounding bounds the number of copies: 1.004 becomes 100 and uses the original, 1.257 becomes
  // 126.
  const int key = static_cast<int>(std::lround(pitch * 100.0f));
  if (key == 100) return clip.chunk.get();
  if (auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second.chunk.get();

  const int bytes = SDL_AUDIO_BITSIZE(format_) / 8;
  const bool s16 = SDL_AUDIO_ISSIGNED(format_) && !SDL_AUDIO_ISFLOAT(format_) && bytes == 2;
  const bool f32 = SDL_AUDIO_ISFLOAT(format_) && bytes == 4;
  if ((!s16 && !f32) || SDL_AUDIO_ISBIGENDIAN(format_) != (SDL_BYTEORDER == SDL_BIG_ENDIAN) || channels_ <= 0) {
    if (!warnedFormat_)
      log_.Warning("Sound pitch is not supported with this sound device's sample format; sounds play unpitched");
    warnedFormat_ = true;
    return clip.chunk.get();
  }

  const size_t frameBytes = static_cast<size_t>(bytes) * static_cast<size_t>(channels_);
  const size_t inFrames = clip.chunk->alen / frameBytes;
  if (inFrames < 2) return clip.chunk.get();
  const double step = key / 100.0;
  // The last output frame must not read beyond the last input frame. With 5 input frames, pitch 2
  // gives 3 frames (read at 0, 2 and 4) and pitch 0.5 gives 9.
  const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
  Pitched& p = clip.pitched[key];
  p.samples.resize(outFrames * frameBytes);
  const int ch = channels_;
  // Blends the two input frames around each position, channel by channel: position 1.25 takes 0.75
  // of frame 1 and 0.25 of frame 2. Integer samples are rounded rather than cut off.
  auto resample = [&](auto* in, auto* out) {
    for (size_t i = 0; i < outFrames; ++i) {
      const double pos = static_cast<double>(i) * step;
      const size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
      const size_t i1 = std::min(i0 + 1, inFrames - 1);
      const double f = pos - static_cast<double>(i0);
      for (int c = 0; c < ch; ++c) {
        const double v = in[i0 * ch + c] * (1.0 - f) + in[i1 * ch + c] * f;
        using T = std::remove_reference_t<decltype(out[0])>;
        out[i * ch + c] = static_cast<T>(std::is_integral_v<T> ? std::lround(v) : v);
      }
    }
  };
  if (s16)
    resample(reinterpret_cast<const Sint16*>(clip.chunk->abuf), reinterpret_cast<Sint16*>(p.samples.data()));
  else
    resample(reinterpret_cast<const float*>(clip.chunk->abuf), reinterpret_cast<float*>(p.samples.data()));
  // The chunk points into p.samples without copying them, so that buffer must stay unchanged for
  // as long as the chunk is in use.
  p.chunk.reset(Mix_QuickLoad_RAW(p.samples.data(), static_cast<Uint32>(p.samples.size())));
  if (!p.chunk) {
    // Drops the half-made entry; otherwise the lookup above would later return its null chunk.
    clip.pitched.erase(key);
    return clip.chunk.get();
  }
  return p.chunk.get();
}

// Returns 0 when nothing starts: no device, an unknown id, a clip still awaited or failed to
// decode, or no free channel.
engine::VoiceId SdlAudio::Play(engine::ClipId clipId, float gain, float pitch, bool loop) {
  if (!open_ || clipId <= 0 || clipId > static_cast<engine::ClipId>(clips_.size())) return 0;
  Clip& clip = *clips_[static_cast<size_t>(clipId - 1)];
  if (!clip.chunk) return 0;
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  // A free channel of our own choosing, so its volume is set before it starts.
  int channel = -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (!Mix_Playing(ch)) {
      channel = ch;
      break;
    }
  if (channel < 0) return 0;  // every channel busy: this sound is dropped
  Mix_Volume(channel, GainToVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  if (++nextVoice_ <= 0) nextVoice_ = 1;
  // Replaces the number of the voice that last used this channel, so a caller still holding that
  // one can no longer change or stop the new sound.
  channelVoice_[static_cast<size_t>(channel)] = nextVoice_;
  return nextVoice_;
}

// Finds a voice even after its sound has ended, until the channel is reused or Stop clears it.
// SetGain and IsPlaying therefore ask the mixer as well.
int SdlAudio::ChannelOf(engine::VoiceId voice) const {
  if (!open_ || voice <= 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[static_cast<size_t>(ch)] == voice) return ch;
  return -1;
}

void SdlAudio::SetGain(engine::VoiceId voice, float gain) {
  const int ch = ChannelOf(voice);
  if (ch >= 0 && Mix_Playing(ch)) Mix_Volume(ch, GainToVolume(gain));
}

void SdlAudio::Stop(engine::VoiceId voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  // Forgets the voice, so a second Stop with the same number does nothing.
  channelVoice_[static_cast<size_t>(ch)] = 0;
}

bool SdlAudio::IsPlaying(engine::VoiceId voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace platform
