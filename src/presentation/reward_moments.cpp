#include "presentation/reward_moments.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/audio_manager.h"
#include "presentation/counter_pulse.h"
#include "presentation/flight.h"

namespace presentation {
namespace {

// Every dish of the cuisine passed at least once (a cuisine without dishes is never finished).
bool Finished(const records::QuestionData* data) {
  if (!data || data->questions.empty()) return false;
  for (const records::Question& q : data->questions)
    if (!q.isQuestionAnswered || q.questionPoint <= 0) return false;
  return true;
}

}  // namespace

void RewardMoments::Start() { Look(false); }

void RewardMoments::Update() { Look(true); }

void RewardMoments::Look(bool announce) {
  if (!gameData) return;
  const records::GameData& player = *gameData;
  // A conversion takes silver keys away as it adds a gold key; a gold key won elsewhere does not.
  if (announce && player.goldKey > goldKey_ && player.currentSilverKey < silverKey_) {
    // With the last flight of silver keys (their set completed) landed, the set flies into the gold key,
    // which lands with its burst and sound; without flights, the burst and the sound come at once.
    if (!SendConversion(silverKeyPanel, goldKeyPanel)) {
      Spawn(goldKeyEffect, goldKeyPanel);
      PlaySound("GoldKey");
    }
  }
  goldKey_ = player.goldKey;
  silverKey_ = player.currentSilverKey;

  const size_t count = categoryData ? categoryData->categories.size() : 0;
  opened_.resize(count, false);
  finished_.resize(count, false);
  for (size_t c = 0; c < count; ++c) {
    const bool opened = categoryData->categories[c].hasBought;
    const bool finished = Finished(c < questionData.size() ? questionData[c] : nullptr);
    if (announce && finished && !finished_[c]) {
      Spawn(cuisineFinishedEffect, nullptr);
      PlaySound("CuisineFinished");
    } else if (announce && opened && !opened_[c]) {
      Spawn(cuisineOpenedEffect, nullptr);
      PlaySound("CuisineOpened");
    }
    opened_[c] = opened;
    finished_[c] = finished;
  }
}

bool RewardMoments::SendConversion(engine::Object* from, engine::Object* to) {
  if (!conversionFlight || !conversionFlight->GetComponent<Flight>() || !from || !to) return false;
  const auto* keysOnTheirWay = from->GetComponent<CounterPulse>();
  SendFlights(scene(), *conversionFlight, *from, *to, conversionFlights, conversionGap, 1,
              keysOnTheirWay ? keysOnTheirWay->lastLandingIn() : 0);
  return true;
}

void RewardMoments::Spawn(engine::Object* effect, const engine::Object* at) {
  if (!effect) return;
  const engine::Object& where = at ? *at : object();
  scene().Instantiate(*effect, where.WorldPosition(), where.WorldRotationZ());
}

}  // namespace presentation
