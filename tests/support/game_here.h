// The game in this process, headless, on a data folder of its own, with quick
// test adverts (loaded in 0.2 s, paid after 1 s): a test taps and advances it
// frame by frame and looks at its scene between frames.
#pragma once

#include <cstdint>
#include <fstream>

#include "app/game.h"
#include "app/options.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace cqtest {

struct GameHere {
  explicit GameHere(uint64_t seed) : game(Options(dir, seed), Quiet()) {}
  static app::Options Options(const TempDir& dir, uint64_t seed) {
    std::ofstream(dir.path() + "/config.json") << R"({"adverts": {"standIn": {"loadSeconds": 0.2, "advertSeconds": 1}}})";
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path() + "/game";
    options.configFile = dir.path() + "/config.json";
    options.seed = seed;
    return options;
  }
  static app::GameTweaks Quiet() {
    app::GameTweaks tweaks;
    tweaks.quiet = true;
    return tweaks;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.AdvanceFrame();
  }
  void Tap(const char* name) {
    game.engine().QueueTapOn(*game.engine().scene().FindAll(name).front());
    Frames(1);
  }
  // Past the tutorial, into the shop.
  void IntoTheShop() {
    Frames(80);
    Tap("Tutorial/Button_Skip");
    Tap("Button_Play");
    Tap("MainMenu/Button_Shop");
    Frames(40);
  }
  TempDir dir;
  app::Game game;
};

}  // namespace cqtest
