// The game itself (app::Game, headless) with every frame drawn by SDL's
// software renderer on an off-screen surface, as a window on a machine
// without a GPU draws it: the frame and start-up benchmarks and the
// instruction counts run it.
//
// The content can be multiplied: with contentScale k every cuisine holds its
// shipped questions k times over (generated copies, with their pictures and
// names), so each cuisine screen has k times the rows and the scene k times
// the hidden objects. The data folder is a fresh temporary one, removed with
// the game; the seed is fixed.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace app {
class Game;
}
namespace engine {
class Engine;
struct DrawList;
}  // namespace engine

namespace bench {

class SoftwareGame {
 public:
  // Starts the game (the scene is built, nothing is drawn yet); ok() tells whether it could.
  explicit SoftwareGame(int contentScale, int width = 540, int height = 960);
  ~SoftwareGame();
  SoftwareGame(const SoftwareGame&) = delete;
  SoftwareGame& operator=(const SoftwareGame&) = delete;

  bool ok() const { return started_; }
  // Plays driver commands (app/script_driver.h); the driver's status, 0 when all went.
  int Play(const std::string& script, std::ostream& out);
  // One frame: the engine's, the draw list and its drawing.
  void AdvanceFrame();
  engine::Engine& engine();
  const engine::DrawList& drawList() const;
  // Objects in the scene, shown or not.
  int objectCount();

 private:
  std::string dataDir_;
  std::unique_ptr<app::Game> game_;
  bool started_ = false;
};

// A screen of the game and the driver commands that reach it from a fresh start.
struct Screen {
  const char* name;
  const char* route;
};
// start (the tutorial skipped), tutorial (open over the start screen), main, cuisine (World Classics),
// question (its first dish).
const std::vector<Screen>& Screens();
const Screen* FindScreen(const std::string& name);

}  // namespace bench
