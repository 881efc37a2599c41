/*
 * Loads the records into the fixture's context before the scene is built from it, and leaves one
 * screen showing; Open dereferences GameManager::Instance, so the scene must have been started
 * first.
 */
#include "support/game_scene_test.h"

#include "app/scene/game_scene.h"
#include "quiz/game_manager.h"
#include "records/starting_records.h"

namespace cqtest {

void GameSceneTest::StartGame(const std::function<void(records::GameRecords&)>& saved) {
  records::LoadStartingRecords(engine->resources(), engine->log(), context.gameRecords);
  if (saved) saved(context.gameRecords);
  StartWith([this](engine::Scene& s) { app::BuildGameScene(s, context); });
}

void GameSceneTest::Open(engine::Object* screen) {
  quiz::GameManager& game = *quiz::GameManager::Instance;
  game.CloseAllPopUps();
  game.startMenu->Hide();
  screen->Show();
  Frames(2);
}

}  // namespace cqtest
