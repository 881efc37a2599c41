// A small game scene for the quiz tests: the controller with its screens,
// pop-ups, counters, six option buttons and three hint buttons, two cuisines
// of three questions each (BASIC open, TURKISH closed) with their entries, and
// the sound list. Sounds play on the engine's silent device, which keeps a
// list of what it played.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/linked_components.h"
#include "engine/audio.h"
#include "engine/widgets/button.h"
#include "presentation/audio_manager.h"
#include "quiz/category_button.h"
#include "quiz/game_manager.h"
#include "quiz/question_button.h"
#include "quiz/question_option_button.h"
#include "records/game_records.h"
#include "support/engine_fixture.h"

namespace cqtest {

class QuizTest : public EngineTest {
 protected:
  QuizTest();
  // Builds the scene and runs its start (and one frame unless frames is 0).
  void Start(int frames = 1);

  quiz::GameManager& game() { return *quiz::GameManager::Instance; }
  records::GameData& player() { return records.gameData; }
  records::Question& question(int category, int number) {
    return records.questionData[static_cast<size_t>(category)].questions[static_cast<size_t>(number)];
  }
  quiz::QuestionOptionButton& option(int k) {
    return *game().optionButtons[static_cast<size_t>(k)]->object().GetComponent<quiz::QuestionOptionButton>();
  }
  // Taps option k as a player would.
  void Tap(int k) { game().optionButtons[static_cast<size_t>(k)]->Press(); }
  // Opens the question from the cuisine's screen, as the entry's tap does.
  void Enter(int category, int number);
  // The names of the sounds played since the last call.
  std::vector<std::string> TakeSounds();
  // The label text under a child of an object.
  std::string TextUnder(engine::Object* parent, const char* child);

  records::GameRecords records;
  // A save manager in the scene, linked to the same records as the controller (as the game's scene links it).
  bool withSaveManager = false;
  // More of the scene: objects made before the controller (other managers), and after the interface.
  std::function<void(engine::Scene&)> addManagers;
  std::function<void(engine::Scene&, quiz::GameManager&)> addToScene;
  engine::AudioMixer mixer{"Master"};
  app::LinkedComponents links;  // the adverts and game services, as the game's scene links them
  std::vector<quiz::QuestionButton*> entries[2];
  std::array<quiz::CategoryButton*, 2> categoryEntries{};
  engine::Object* canvas = nullptr;
  size_t soundsSeen = 0;
};

}  // namespace cqtest
