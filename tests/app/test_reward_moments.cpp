// The moments the player should notice, on the game's scene: a gold key made
// from ten silver keys (which fly into the gold-key counter), a cuisine opened and a cuisine finished each play
// their sound and burst once; a gold key won elsewhere, a cuisine with a
// failed dish, and what a loaded save already held are no moments.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "quiz/game_manager.h"
#include "support/flights.h"
#include "support/game_scene_test.h"

namespace {

// Every dish of the cuisine answered with the given stars.
void PassAll(records::GameRecords& r, int category, int point) {
  for (records::Question& q : r.questionData[static_cast<size_t>(category)].questions) {
    q.isQuestionAnswered = true;
    q.questionPoint = point;
  }
}

class RewardMomentsOnScreen : public cqtest::GameSceneTest {
 protected:
  void Start() {
    StartGame();
    Frames(3);
    seen = device().played.size();
  }
  engine::NullAudioDevice& device() { return dynamic_cast<engine::NullAudioDevice&>(engine->audio()); }
  // The sound files played since the last call, by their file names.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> names;
    for (size_t i = seen; i < device().played.size(); ++i) names.push_back(device().played[i].clip);
    seen = device().played.size();
    return names;
  }
  int Copies(const std::string& name) const {
    int n = 0;
    for (const auto& root : engine->scene().roots())
      if (root->name() == name + "(Clone)") ++n;
    return n;
  }

  size_t seen = 0;
};

struct MomentCase {
  const char* name;
  std::function<void(records::GameRecords&)> change;
  std::vector<std::string> sounds;
  const char* burst;  // the burst copy it places, or nullptr
};

TEST_F(RewardMomentsOnScreen, EachMomentSoundsAndBurstsOnce) {
  const MomentCase cases[] = {
      {"ten silver keys become a gold key",
       [](records::GameRecords& r) { r.gameData.currentSilverKey = r.gameData.maxSilverKey; },
       {"Sounds/goldkey.ogg"}, "GoldKeyBurst"},
      {"a gold key won elsewhere", [](records::GameRecords& r) { r.gameData.goldKey += 1; }, {}, nullptr},
      {"a cuisine opened", [](records::GameRecords& r) { r.categoryData.categories[3].hasBought = true; },
       {"Sounds/cuisineopened.ogg"}, "CuisineOpenedBurst"},
      {"a cuisine finished", [](records::GameRecords& r) { PassAll(r, 0, 2); },
       {"Sounds/cuisinefinished.ogg"}, "CuisineFinishedBurst"},
      {"a cuisine with a failed dish",
       [](records::GameRecords& r) {
         PassAll(r, 1, 3);
         r.questionData[1].questions.back().questionPoint = 0;
       },
       {}, nullptr},
      {"a dish passed that is not the cuisine's last",
       [](records::GameRecords& r) {
         r.questionData[2].questions[0].isQuestionAnswered = true;
         r.questionData[2].questions[0].questionPoint = 1;
       },
       {}, nullptr},
  };
  Start();
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = c.burst ? Copies(c.burst) : 0;
    c.change(context.gameRecords);
    Frames(60);  // a gold key made shows as the set's keys land in it
    EXPECT_EQ(TakeSounds(), c.sounds);
    if (c.burst) {
      EXPECT_EQ(Copies(c.burst), before + 1);
    }
  }
}

TEST_F(RewardMomentsOnScreen, WhatALoadedSaveHeldIsNoMoment) {
  StartGame([](records::GameRecords& r) {
    PassAll(r, 0, 3);
    r.categoryData.categories[5].hasBought = true;
    r.gameData.goldKey = 4;
    r.gameData.currentSilverKey = 0;
  });
  Frames(3);
  for (const auto& p : device().played)
    for (const char* moment : {"goldkey", "cuisineopened", "cuisinefinished"})
      EXPECT_EQ(p.clip.find(moment), std::string::npos) << p.clip;
}

// The full set of silver keys is seen turning into the gold key: silver keys fly from their counter into the
// gold-key counter, which pulses as they land.
TEST_F(RewardMomentsOnScreen, TheSilverKeysFlyIntoTheGoldKeyTheyMake) {
  Start();
  quiz::GameManager& game = *quiz::GameManager::Instance;
  game.currencyPanel->Show();
  context.gameRecords.gameData.currentSilverKey = context.gameRecords.gameData.maxSilverKey;
  const auto landed = cqtest::FollowFlights(engine->scene(), [this] { Frames(1); }, 90);
  int keys = 0;
  for (const cqtest::Landing& l : landed) {
    if (l.name != "ConversionFlight(Clone)") continue;
    ++keys;
    EXPECT_EQ(l.target, game.goldKeyPanel);
    EXPECT_LT(l.last, l.start * 0.2f) << "it ends on the counter";
    EXPECT_TRUE(l.pulsed);
  }
  EXPECT_GE(keys, 3) << "a set of keys, not one";
  EXPECT_EQ(context.gameRecords.gameData.goldKey, 1);
}

}  // namespace
