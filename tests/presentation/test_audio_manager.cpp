// Sounds by name: the first of a name wins, names are exact, the fade step,
// picking at random, and one manager for the whole run.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "presentation/audio_manager.h"
#include "support/engine_fixture.h"

namespace {

// The tests go through the manager's static Instance and read results from the silent device's
// list of plays and from the log. The helpers clear neither, so a test's counts cover its calls so
// far, not just the latest one.
class Sounds : public cqtest::EngineTest {
 protected:
  // The lambda holds its own copy of the list because it can run again on a scene load, when the
  // caller's vector may be gone. The sources do not exist until the manager has started, so tests
  // call this before they touch a sound's source.
  void StartWithSounds(std::vector<presentation::Sound> list) {
    StartWith([list](engine::Scene& s) {
      s.CreateObject("AudioManager").AddComponent<presentation::AudioManager>().sounds = list;
    });
    Frames(1);
  }
  // Loop is off and the mixer group and source are null. Giving a sound its source is the
  // manager's work, which the first test checks.
  static presentation::Sound Named(const char* name, const char* file, float volume = 1, float pitch = 1) {
    return {name, {file, name}, volume, pitch, false, nullptr, nullptr};
  }
  // The cast is to a reference, so an engine running on another kind of device throws
  // std::bad_cast here instead of giving an empty list.
  std::vector<engine::NullAudioDevice::Played>& played() {
    return dynamic_cast<engine::NullAudioDevice&>(engine->audio()).played;
  }
  presentation::AudioManager& audio() { return *presentation::AudioManager::Instance; }
  // Whole lines are compared, so a warning about "AlsoNope" does not count as one about "Nope".
  int Warnings(const std::string& name) {
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), "warning: Sound: " + name + " not found!"));
  }
};

TEST_F(Sounds, EachSoundGetsItsOwnSourceWithItsSettings) {
  engine::AudioMixer mixer("Master");
  engine::AudioMixerGroup& group = mixer.AddGroup("Effects");
  auto wheel = Named("PrizeWheel", "Sounds/prizewheel.wav", 0.4f, 0.1f);
  wheel.loop = true;
  wheel.audioMixerGroup = &group;
  StartWithSounds({Named("Click", "Sounds/click.wav"), wheel});
  // An assertion, not an expectation: the next line dereferences the pointer.
  ASSERT_NE(audio().sounds[1].source, nullptr);
  const engine::AudioSource& source = *audio().sounds[1].source;
  // The sources are components of the manager's own object, one for each sound, so a sound's
  // settings cannot overwrite its neighbour's.
  EXPECT_EQ(&source.object(), &audio().object());
  EXPECT_NE(audio().sounds[0].source, &source);
  EXPECT_EQ(source.volume, 0.4f);
  EXPECT_EQ(source.pitch, 0.1f);
  EXPECT_TRUE(source.loop);
  EXPECT_EQ(source.outputAudioMixerGroup, &group);
  EXPECT_TRUE(played().empty()) << "nothing starts by itself";
  audio().Play("PrizeWheel");
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "Sounds/prizewheel.wav");
  EXPECT_EQ(played()[0].pitch, 0.1f);
  EXPECT_TRUE(played()[0].loop);
}

TEST_F(Sounds, TheFirstSoundOfANameWinsAndNamesAreExact) {
  StartWithSounds({Named("Click", "Sounds/click.wav"), Named("Click", "Sounds/click2.wav")});
  // Each later call uses a different spelling and a different method. One warning per spelling
  // therefore shows that Play, Stop and Volume each do their own exact look-up.
  audio().Play("Click");
  audio().Play("click");
  audio().Stop("CLICK");
  audio().Volume("clicK", 0);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "Sounds/click.wav");
  EXPECT_EQ(Warnings("click"), 1);
  EXPECT_EQ(Warnings("CLICK"), 1);
  EXPECT_EQ(Warnings("clicK"), 1);
}

TEST_F(Sounds, PlayRandomPlaysNothingWhenOneNameIsMissing) {
  StartWithSounds({Named("Correct1", "Sounds/correct1.wav"), Named("Correct2", "Sounds/correct2.wav")});
  // "Correct1" is found before the missing name, so silence here means the names are looked up
  // before anything is played.
  audio().PlayRandom({"Correct1", "Nope", "Correct2", "AlsoNope"});
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(Warnings("Nope"), 1);
  EXPECT_EQ(Warnings("AlsoNope"), 0) << "the look-up stops at the first missing name";
  audio().PlayRandom({});
  EXPECT_TRUE(played().empty());
  std::set<std::string> heard;
  // With even, independent draws the chance that forty in a row pick the same name is 2 / 2^40, so
  // the check below does not fail by bad luck.
  for (int i = 0; i < 40; ++i) audio().PlayRandom({"Correct1", "Correct2"});
  for (auto& p : played()) heard.insert(p.clip);
  EXPECT_EQ(heard.size(), 2u) << "both are picked over forty draws";
  EXPECT_EQ(played().size(), 40u);
}

TEST_F(Sounds, TheFadeStepMovesATenthOfTheFrameTimeTowardsItsTarget) {
  StartWithSounds({Named("Music", "Sounds/click.wav")});
  float& volume = audio().sounds[0].source->volume;
  struct Case {
    const char* what;
    float from, target;
    int frames;
    float expected;
  };
  // Six hundred frames make ten seconds, so one step is 1/600, about 0.0017. That is more than the
  // tolerance of 0.001, so the rows for 599 and 600 frames can tell a single missing step. From
  // 0.01 the way down takes six steps, and the other 54 must hold at 0.
  const Case cases[] = {
      {"a lower positive target is taken at once", 1, 0.5f, 1, 0.5f},
      {"up from 0 to 1 takes ten seconds", 0, 1, 599, 599.0f / 600},
      {"... and is there after ten", 0, 1, 600, 1},
      {"down to 0 takes ten seconds", 1, 0, 300, 0.5f},
      {"... never below 0", 0.01f, 0, 60, 0},
      {"a negative target changes nothing", 0.7f, -1, 30, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    volume = c.from;
    for (int i = 0; i < c.frames; ++i) {
      // The frame comes first so that each call to Volume has a fresh frame time to step by.
      Frames(1);
      audio().Volume("Music", c.target);
    }
    EXPECT_NEAR(volume, c.expected, 1e-3);
  }
}

TEST_F(Sounds, OneManagerForTheWholeRunItsSourcesSurviveSceneLoads) {
  int builds = 0;
  StartWith([&](engine::Scene& s) {
    ++builds;
    auto& m = s.CreateObject("AudioManager").AddComponent<presentation::AudioManager>();
    // The second build names another file, so the clip played at the end tells which manager's
    // list is in use.
    m.sounds = {Named("Click", builds == 1 ? "Sounds/click.wav" : "Sounds/other.wav")};
  });
  Frames(1);
  presentation::AudioManager* first = &audio();
  engine::AudioSource* source = audio().sounds[0].source;
  scene().LoadScene(0);
  // The load happens at the end of the first frame; the second lets the new scene's manager start
  // and step aside.
  Frames(2);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(&audio(), first);
  EXPECT_EQ(audio().sounds[0].source, source);
  EXPECT_EQ(scene().FindAll("AudioManager").size(), 1u) << "the second one removed itself";
  audio().Play("Click");
  EXPECT_EQ(played().back().clip, "Sounds/click.wav");
}

}  // namespace
