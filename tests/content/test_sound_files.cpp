// Every sound the game's scene lists, as a file: it loads, it is short, it is
// heard (its peak is neither faint nor at full scale, so nothing clips), and
// it starts and ends in silence without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "presentation/audio_manager.h"
#include "support/game_scene_test.h"

namespace {

struct Figures {
  double seconds = 0;
  int peak = 0;           // largest magnitude of a sample
  int fullScale = 0;      // samples at the 16-bit limits
  double onsetPeak = 0;   // largest magnitude in the first 0.2 ms, as a share of the peak
  double tailPeak = 0;    // largest magnitude in the last 5 ms, as a share of the peak
};

// The figures of a sound file, decoded by SDL_mixer as the game plays it (16-bit mono at the file's own
// rate, on a device that plays nothing); false when it cannot be decoded.
bool Measure(const std::string& path, Figures& f) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  bool ok = false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
      ok = format == AUDIO_S16SYS && channels == 1 && freq > 0;
      if (ok) {
        std::vector<int16_t> s(chunk->alen / 2);
        std::copy_n(reinterpret_cast<const int16_t*>(chunk->abuf), s.size(), s.data());
        f.seconds = static_cast<double>(s.size()) / freq;
        const size_t onset = static_cast<size_t>(freq * 0.0002), tail = static_cast<size_t>(freq * 0.005);
        int onsetMax = 0, tailMax = 0;
        for (size_t i = 0; i < s.size(); ++i) {
          const int v = std::abs(static_cast<int>(s[i]));
          f.peak = std::max(f.peak, v);
          if (s[i] == 32767 || s[i] == -32768) ++f.fullScale;
          if (i <= onset) onsetMax = std::max(onsetMax, v);
          if (i + tail >= s.size()) tailMax = std::max(tailMax, v);
        }
        if (f.peak > 0) {
          f.onsetPeak = static_cast<double>(onsetMax) / f.peak;
          f.tailPeak = static_cast<double>(tailMax) / f.peak;
        }
      }
      Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return ok;
}

class SoundFiles : public cqtest::GameSceneTest {
 protected:
  void SetUp() override { StartGame(); }
};

TEST_F(SoundFiles, EverySoundOfTheGameIsShortHeardUnclippedAndClickFree) {
  ASSERT_NE(presentation::AudioManager::Instance, nullptr);
  std::set<std::string> names;
  for (const presentation::Sound& sound : presentation::AudioManager::Instance->sounds) {
    SCOPED_TRACE(sound.name + " " + sound.clip.path);
    names.insert(sound.name);
    Figures f;
    ASSERT_TRUE(Measure(std::string(CQ_ASSETS_DIR) + "/" + sound.clip.path, f)) << SDL_GetError();
    EXPECT_GE(f.seconds, 0.04);
    EXPECT_LE(f.seconds, 3.5);
    EXPECT_GE(f.peak, 6500) << "fainter than -14 dBFS";
    EXPECT_LE(f.peak, 29200) << "louder than -1 dBFS, no headroom left for the mixer";
    EXPECT_EQ(f.fullScale, 0) << "clipped";
    EXPECT_LE(f.onsetPeak, 0.25) << "starts with a click";
    EXPECT_LE(f.tailPeak, 0.05) << "ends with a click";
  }
  // The moments that tell the player what happened each have their sound.
  for (const char* moment : {"AnswerPassed", "AnswerFailed", "GoldKey", "CuisineOpened", "CuisineFinished", "Reward",
                             "KeysFly"})
    EXPECT_TRUE(names.count(moment)) << moment;
}

}  // namespace
