// Sources routed to a mixer group play at the group's "volume" (decibels) and
// follow it while they play.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio.h"
#include "support/engine_fixture.h"

namespace {

// Remembers each voice's gain.
class RecordingDevice : public engine::AudioDevice {
 public:
  engine::ClipId LoadClip(std::string_view) override { return 1; }
  float ClipLength(engine::ClipId) const override { return 1; }
  // Voices are numbered from 1 because the counter rises before it is used, which leaves 0 to mean
  // that nothing was started, as for clip 0.
  engine::VoiceId Play(engine::ClipId clip, float gain, float pitch, bool loop) override {
    if (!clip) return 0;
    gains[++last] = gain;
    pitches[last] = pitch;
    loops[last] = loop;
    return last;
  }
  void SetGain(engine::VoiceId v, float gain) override { gains[v] = gain; }
  void Stop(engine::VoiceId v) override { stopped.push_back(v); }
  // A voice plays from its first recorded gain until it is stopped; it never ends by itself,
  // whatever the clip's length.
  bool IsPlaying(engine::VoiceId v) const override {
    return gains.count(v) && std::find(stopped.begin(), stopped.end(), v) == stopped.end();
  }
  std::map<engine::VoiceId, float> gains, pitches;
  std::map<engine::VoiceId, bool> loops;
  std::vector<engine::VoiceId> stopped;
  engine::VoiceId last = 0;
};

TEST(Decibels, ZeroIsFullVolumeAndMinusEightyIsSilence) {
  EXPECT_FLOAT_EQ(engine::DecibelsToGain(0), 1);
  // Gain is 10^(dB/20), so -6.0206 dB gives 10^-0.30103, about 0.5.
  EXPECT_NEAR(engine::DecibelsToGain(-6.0206f), 0.5f, 1e-4);
  EXPECT_NEAR(engine::DecibelsToGain(-20), 0.1f, 1e-6);
  // The formula alone would give 0.0001 here, so exact zero shows a cut-off at -80 and below.
  EXPECT_EQ(engine::DecibelsToGain(-80), 0);
  EXPECT_EQ(engine::DecibelsToGain(-200), 0);
}

class Audio : public cqtest::EngineTest {};

TEST_F(Audio, SourceFollowsTheMixerVolumeWhilePlaying) {
  RecordingDevice device;
  engine->SetAudioDevice(&device);
  engine::AudioMixer mixer("Master");
  mixer.ExposeParameter("volume", -6.0206f);
  engine::AudioMixerGroup& group = mixer.AddGroup("Music");
  const engine::AudioClip music{"Sounds/music.wav", "Music"};
  engine::AudioSource* source = nullptr;
  StartWith([&](engine::Scene& s) {
    source = &s.CreateObject("Music").AddComponent<engine::AudioSource>();
    source->clip = &music;
    source->volume = 0.8f;
    source->pitch = 1.25f;
    source->loop = true;
    source->outputAudioMixerGroup = &group;
  });
  source->Play();
  ASSERT_EQ(device.last, 1);
  // The source's own 0.8 times the group's 0.5.
  EXPECT_NEAR(device.gains[1], 0.4f, 1e-4);
  EXPECT_EQ(device.pitches[1], 1.25f);
  EXPECT_TRUE(device.loops[1]);
  EXPECT_TRUE(source->isPlaying());

  EXPECT_TRUE(mixer.SetFloat("volume", -80));
  EXPECT_FALSE(mixer.SetFloat("Volume", 0));  // only exposed names
  // A playing voice is given its new gain during a frame. Zero here also shows that the refused
  // name left -80 in place.
  Frames(1);
  EXPECT_EQ(device.gains[1], 0);
  mixer.SetFloat("volume", 0);
  Frames(1);
  // 0 dB is a gain of 1, leaving the source's 0.8, still on voice 1.
  EXPECT_NEAR(device.gains[1], 0.8f, 1e-6);

  source->object().Hide();  // a source that goes inactive stops
  // No frame runs after hiding, so the stop is immediate; a single entry also shows that silence
  // had not stopped the voice.
  EXPECT_EQ(device.stopped, std::vector<engine::VoiceId>{1});
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
