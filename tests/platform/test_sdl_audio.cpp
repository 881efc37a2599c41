// Sound on SDL2_mixer: SDL's "dummy" driver plays into nothing in real time,
// so voices start, run for their length and stop; without a driver the
// device is silent after one warning.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl_audio.h"
#include "platform_test_support.h"
#include "support/scoped_env.h"

namespace {

using cqplatformtest::CapturedLog;
using cqtest::ScopedEnv;
using cqplatformtest::TempDir;
using engine::LogLevel;

// Polls every 10 ms and returns false once the time is up, so a voice that never ends fails the
// test instead of hanging it. The steady clock keeps the limit right if the system time is
// changed.
bool WaitUntilStopped(const platform::SdlAudio& a, engine::VoiceId v, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (a.IsPlaying(v)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(SdlAudio, WithoutASoundDeviceItWarnsOnceAndPlaysSilently) {
  // SDL reads the variable when the audio subsystem starts, so it is set before the device is
  // made.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  CapturedLog log;
  {
    platform::SdlAudio a(CQ_ASSETS_DIR, log.log, true);
    EXPECT_TRUE(a.silent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.All();
    EXPECT_TRUE(log.Any(LogLevel::Warning, "without sound")) << log.All();
    // Clips still load and know their length here, so code that waits for a sound to end works
    // without a device.
    const engine::ClipId c = a.LoadClip("Sounds/correct.ogg");
    ASSERT_NE(c, 0);
    EXPECT_NEAR(a.ClipLength(c), 0.38f, 0.002f);
    EXPECT_EQ(a.Play(c, 1, 1, false), 0);
    EXPECT_EQ(a.Play(c, 1, 2, true), 0);
    EXPECT_FALSE(a.IsPlaying(1));
    // Neither the load nor the two plays may add to the warning given at the start.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.All();
  }
  // The inner block has ended by now, so the device is destroyed and the subsystem must be closed.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SdlAudio, PlaysStopsAndPitchesOnTheDummyDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  CapturedLog log;
  {
    platform::SdlAudio a(CQ_ASSETS_DIR, log.log, true);
    if (a.silent()) GTEST_SKIP() << "SDL has no dummy audio driver here: " << log.All();
    const engine::ClipId click = a.LoadClip("Sounds/click.ogg");
    const engine::ClipId pass = a.LoadClip("Sounds/pass.ogg");
    ASSERT_NE(click, 0) << log.All();
    ASSERT_NE(pass, 0) << log.All();
    EXPECT_NEAR(a.ClipLength(click), 0.060f, 0.003f);
    EXPECT_NEAR(a.ClipLength(pass), 0.600f, 0.003f);

    const engine::VoiceId v = a.Play(click, 0.5f, 1, false);
    ASSERT_NE(v, 0);
    EXPECT_TRUE(a.IsPlaying(v));
    // The limit is far above the 60 ms of the sound, which leaves room for a slow machine.
    EXPECT_TRUE(WaitUntilStopped(a, v, 5.0)) << "a 60 ms sound ends";

    const engine::VoiceId looped = a.Play(click, 1, 1, true);
    ASSERT_NE(looped, 0);
    EXPECT_NE(looped, v) << "voice ids are not reused";
    // This is more than three lengths of the clip, so a voice that didn't loop would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(a.IsPlaying(looped)) << "a loop keeps playing";
    a.SetGain(looped, 0.2f);
    a.Stop(looped);
    EXPECT_FALSE(a.IsPlaying(looped));
    a.Stop(looped);  // twice is harmless
    // The loop started after v had ended. If it had been given the same id, v would have seemed to
    // play again.
    EXPECT_FALSE(a.IsPlaying(v)) << "an old voice stays ended";

    EXPECT_EQ(a.pitchedCopies(), 0u);
    const engine::VoiceId high = a.Play(pass, 1, 2.0f, false);
    EXPECT_NE(high, 0);
    EXPECT_EQ(a.pitchedCopies(), 1u);
    // Pitches are rounded to steps of 0.01 before a copy is looked up: 2.001 becomes 2.00 and
    // shares the copy made for high, and 1.001 becomes 1.00, which needs none.
    a.Play(pass, 1, 2.001f, false);  // the same step of 0.01
    a.Play(pass, 1, 1.001f, false);  // plain
    EXPECT_EQ(a.pitchedCopies(), 1u);
    a.Play(pass, 1, 0.5f, false);
    EXPECT_EQ(a.pitchedCopies(), 2u);
    // The whole range a sound may be given, 0.1 to 3: 0.1, 0.2 and 3 each get their own copy.
    a.Play(pass, 1, 0.1f, false);
    a.Play(pass, 1, 0.2f, false);
    a.Play(pass, 1, 3.0f, false);
    a.Play(pass, 1, 0.05f, false);  // below the range: the same copy as 0.1
    // The copies for 2 and 0.5 are joined by those for 0.1, 0.2 and 3. The 0.05 is raised to 0.1
    // and adds nothing, which makes five.
    EXPECT_EQ(a.pitchedCopies(), 5u);
    a.Stop(high);

    // More voices than channels: the extra ones are dropped, not queued.
    int started = 0;
    // The voices loop, so none ends during the count and frees its channel. Sounds started earlier
    // may still hold some, so the count is only bounded from above.
    for (int i = 0; i < platform::SdlAudio::kChannels + 8; ++i) started += a.Play(pass, 0.1f, 1, true) != 0;
    EXPECT_LE(started, platform::SdlAudio::kChannels);
    EXPECT_GT(started, 0);
    EXPECT_EQ(a.Play(0, 1, 1, false), 0);
    EXPECT_EQ(a.Play(999, 1, 1, false), 0);
    EXPECT_EQ(a.LoadClip("../assets/Sounds/click.ogg"), 0);
    EXPECT_EQ(a.LoadClip("Sounds/missing.wav"), 0);
    // The two refused loads account for both warnings. Dropped voices and unknown clips are not
    // reported.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.All();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is closed with the device";
}

// A sound still on its way (the browser fetches the sounds after the first frame) has its id at once and
// plays nothing, without a warning; once it has come it is decoded (a few a call) and plays.
TEST(SdlAudio, ASoundOnItsWayPlaysOnceItHasCome) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  CapturedLog log;
  TempDir dir;
  std::filesystem::create_directories(dir / "Sounds");
  bool coming = true;
  platform::SdlAudio a(dir.path(), log.log, true);
  if (a.silent()) GTEST_SKIP() << "SDL has no dummy audio driver here: " << log.All();
  a.SetSoundsOnTheirWay([&](const std::string&) { return coming; });
  std::vector<engine::ClipId> clips;
  for (const char* name : {"click", "pass", "correct"}) {
    clips.push_back(a.LoadClip(std::string("Sounds/") + name + ".ogg"));
    ASSERT_NE(clips.back(), 0);
  }
  EXPECT_EQ(a.awaitedClips(), 3);
  EXPECT_EQ(a.Play(clips[0], 1, 1, false), 0);
  a.LoadArrived();
  EXPECT_EQ(a.awaitedClips(), 3);
  for (const char* name : {"click", "pass", "correct"})
    std::filesystem::copy_file(std::string(CQ_ASSETS_DIR) + "/Sounds/" + name + ".ogg",
                               dir / (std::string("Sounds/") + name + ".ogg"));
  coming = false;
  a.LoadArrived();
  EXPECT_EQ(a.awaitedClips(), 3 - platform::SdlAudio::kArrivalsPerCall);
  a.LoadArrived();
  EXPECT_EQ(a.awaitedClips(), 0);
  EXPECT_NEAR(a.ClipLength(clips[1]), 0.600f, 0.003f);
  EXPECT_NE(a.Play(clips[0], 1, 1, false), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.All();
}

// A device asked for later (the browser opens it once the first frame is on the screen): the clips loaded
// meanwhile wait for it, whether they are here or on their way, and play once it is open and they have
// come; a device that then cannot be opened leaves them silent with their real length, after one warning.
TEST(SdlAudio, ClipsLoadedBeforeADeviceOpenedLaterWaitForIt) {
  struct Case {
    const char* driver;
    bool opens;
  };
  for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
    SCOPED_TRACE(c.driver);
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    CapturedLog log;
    bool coming = true;
    platform::SdlAudio a(CQ_ASSETS_DIR, log.log, platform::SdlAudio::OpenLater{});
    a.SetSoundsOnTheirWay([&](const std::string& path) { return coming && path == "Sounds/pass.ogg"; });
    const engine::ClipId here = a.LoadClip("Sounds/click.ogg"), onItsWay = a.LoadClip("Sounds/pass.ogg");
    ASSERT_NE(here, 0);
    ASSERT_NE(onItsWay, 0);
    EXPECT_TRUE(a.silent());
    EXPECT_EQ(a.awaitedClips(), 2);
    EXPECT_EQ(a.ClipLength(here), 0.0f);
    a.LoadArrived();  // nothing is decoded before the device is there
    EXPECT_EQ(a.awaitedClips(), 2);
    EXPECT_EQ(a.Play(here, 1, 1, false), 0);

    const bool opened = a.OpenDevice();
    if (c.opens && !opened) GTEST_SKIP() << "SDL has no dummy audio driver here: " << log.All();
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(a.OpenDevice(), opened) << "opened once";
    EXPECT_EQ(log.Count(LogLevel::Warning), c.opens ? 0 : 1) << log.All();
    a.LoadArrived();
    EXPECT_EQ(a.awaitedClips(), 1) << "the clip on its way still waits";
    EXPECT_GT(a.ClipLength(here), 0.0f);
    EXPECT_EQ(a.Play(here, 1, 1, false) != 0, c.opens);
    coming = false;
    a.LoadArrived();
    EXPECT_EQ(a.awaitedClips(), 0);
    EXPECT_NEAR(a.ClipLength(onItsWay), 0.600f, 0.003f);
  }
}

TEST(SdlAudio, ProbesLengthsWithoutADevice) {
  EXPECT_NEAR(platform::SdlAudio::ProbeLength(std::string(CQ_ASSETS_DIR) + "/Sounds/wrong.ogg"), 0.34f, 0.002f);
  TempDir dir;
  // A minimal Ogg Vorbis stream: the identification page, then a page whose
  // granule position says 88200 samples at 44100 Hz.
  auto page = [](unsigned char type, uint64_t granule, uint32_t seq, const std::string& payload) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(type);
    // Ogg stores its numbers with the lowest byte first, here and in the page sequence below.
    for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
    // The length is given because the text contains zero bytes, at which a plain string literal
    // would end.
    p += std::string("\x01\x00\x00\x00", 4);  // serial
    for (int i = 0; i < 4; ++i) p += static_cast<char>((seq >> (8 * i)) & 0xff);
    p += std::string(4, '\0');  // checksum (not checked)
    p += static_cast<char>(1);
    // The payload is a single segment with a length of one byte, so it must stay below 255 bytes.
    // The largest one here, the identification header, has 7 + 4 + 1 + 4 + 14 = 30.
    p += static_cast<char>(payload.size());
    return p + payload;
  };
  std::string id = "\x01vorbis";
  id += std::string("\x00\x00\x00\x00", 4);  // version
  id += '\x01';                              // channels
  id += std::string("\x44\xac\x00\x00", 4);  // 44100
  id += std::string(14, '\0');
  // Types 2 and 4 mark the first and the last page of a stream. The middle page alone would give
  // 44100 / 44100 = 1 second, so the expected 2 seconds show that the last granule position
  // counts.
  const std::string ogg = page(2, 0, 0, id) + page(0, 44100, 1, "abc") + page(4, 88200, 2, "def");
  std::ofstream(dir / "two.ogg", std::ios::binary) << ogg;
  EXPECT_NEAR(platform::SdlAudio::ProbeLength(dir / "two.ogg"), 2.0f, 1e-4);
  std::ofstream(dir / "text.ogg") << "not a sound";
  // A negative length means that it couldn't be found, for an unreadable file as for a missing
  // one, and so can't be mistaken for an empty sound.
  EXPECT_LT(platform::SdlAudio::ProbeLength(dir / "text.ogg"), 0);
  EXPECT_LT(platform::SdlAudio::ProbeLength(dir / "missing.wav"), 0);
}

}  // namespace
