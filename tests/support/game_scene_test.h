// The game's own scene on the shipped starting records, for tests of what a
// screen shows: StartGame loads the records, lets the test change them (as a
// save would have), builds the scene and runs its start; Open puts one screen
// up alone, with the tutorial a new player sees first closed.
#pragma once

#include <functional>

#include "app/game_context.h"
#include "support/engine_fixture.h"

namespace engine {
class Object;
}

namespace cqtest {

class GameSceneTest : public EngineTest {
 protected:
  void StartGame(const std::function<void(records::GameRecords&)>& saved = {});
  void Open(engine::Object* screen);

  app::GameContext context;
};

}  // namespace cqtest
