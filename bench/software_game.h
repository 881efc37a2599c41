// The whole game drawn every frame with SDL's software renderer on an
// off-screen surface, as a window on a machine without a GPU draws it: the
// frame and start-up benchmarks and the instruction counts run it.
//
// The content can be multiplied: with contentScale k every cuisine holds its
// shipped questions k times over (generated copies, with their pictures and
// names), so each cuisine screen has k times the rows and the scene k times
// the hidden objects. The network is forced on, the data folder is a fresh
// temporary one, removed with the game.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_context.h"
#include "app/script_driver.h"
#include "engine/draw_list.h"

namespace engine {
class Engine;
}
namespace platform {
class Platform;
}

namespace bench {

class SoftwareGame final : public app::DriverHost {
 public:
  // Starts the game (the scene is built, nothing is drawn yet); ok() tells whether it could.
  explicit SoftwareGame(int contentScale, int width = 540, int height = 960);
  ~SoftwareGame() override;
  SoftwareGame(const SoftwareGame&) = delete;
  SoftwareGame& operator=(const SoftwareGame&) = delete;

  bool ok() const { return platform_ != nullptr; }
  // Plays driver commands (app/script_driver.h); the driver's status, 0 when all went.
  int Play(const std::string& script, std::ostream& out);
  // Objects in the scene, shown or not.
  int objectCount() const;
  const engine::DrawList& drawList() const { return list_; }

  // app::DriverHost: a frame is the engine's frame, the draw list and its drawing.
  engine::Engine& engine() override { return *engine_; }
  void AdvanceFrame() override;
  float frameStep() const override { return 1.0f / 60.0f; }
  bool Screenshot(const std::string& pngPath) override;
  std::vector<std::string> DumpRecords() override { return {}; }

 private:
  std::string dataDir_;
  app::GameContext context_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::Platform> platform_;
  engine::DrawList list_;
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
