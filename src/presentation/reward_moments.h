// The moments of the game's economy that the player should notice, each with
// a short burst and a sound: a full set of silver keys turning into a gold key
// (once the silver keys still flying to their counter have landed, silver keys
// fly from it into the gold-key counter, which shows the new gold key as they
// land, with a burst of gold keys and "GoldKey"), a cuisine opened ("CuisineOpened")
// and a cuisine finished, every one of its dishes passed ("CuisineFinished"),
// both in the middle of the screen where this object stands. It watches the
// player's records (linked by the scene's assembly) once a frame and changes
// none of them; what the records held when it first ran (a loaded save) is no
// moment.
#pragma once

#include <vector>

#include "engine/component.h"
#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"

namespace engine {
class Object;
}

namespace presentation {

class RewardMoments : public engine::ComponentOf<RewardMoments> {
 public:
  static constexpr const char* kTypeName = "RewardMoments";

  engine::Object* goldKeyEffect = nullptr;  // burst templates
  engine::Object* conversionFlight = nullptr;  // a silver key's flight template (a Flight; its landing sound and burst
                                               // are the gold key's)
  int conversionFlights = 5;
  float conversionGap = 0.06f;  // seconds between two keys leaving
  engine::Object* cuisineOpenedEffect = nullptr;
  engine::Object* cuisineFinishedEffect = nullptr;
  // The records watched, and the counters the silver keys fly between.
  const records::GameData* gameData = nullptr;
  const records::CategoryData* categoryData = nullptr;
  std::vector<const records::QuestionData*> questionData;  // by category index
  engine::Object* silverKeyPanel = nullptr;
  engine::Object* goldKeyPanel = nullptr;

  void Start() override;
  void Update() override;

 private:
  // Compares the records with the last look (announcing what changed) and keeps them.
  void Look(bool announce);
  void Spawn(engine::Object* effect, const engine::Object* at);
  bool SendConversion(engine::Object* from, engine::Object* to);  // false: no flights to send

  int goldKey_ = 0, silverKey_ = 0;
  std::vector<bool> opened_, finished_;  // by category index
};

}  // namespace presentation
