// One frame of the whole game scene with the question screen shown: the
// engine's frame (the controller's upkeep, every component) and the draw
// list. Budget: at most 1 ms, and no heap allocation in steady state
// ("allocs/frame"). The same frame with the keys' focus ring shown (a player
// on a keyboard or gamepad) has no budget of its own: it tells what the ring
// adds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.h"
#include "budget.h"
#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "quiz/game_manager.h"
#include "records/starting_records.h"

namespace {

void GameSceneFrame(benchmark::State& state, bool focusRing) {
  const std::string dir = (std::filesystem::temp_directory_path() / "cq-bench-game-frame").string();
  std::filesystem::remove_all(dir);
  app::GameContext context;  // before the engine: the scene saves the records as it ends
  engine::EngineConfig config;
  config.dataPath = dir;
  config.assetsPath = CQ_ASSETS_DIR;
  engine::Engine e(config);
  e.log().SetStderr(false);
  // The headless platform's fonts and pictures, so the draw list holds what a player sees.
  platform::PlatformConfig pc;
  pc.assetsPath = CQ_ASSETS_DIR;
  auto headless = platform::CreateHeadlessPlatform(pc, e.log());
  e.SetGraphics(&headless->graphics());
  e.scene().screenSize = headless->screenSize();
  records::LoadStartingRecords(e.resources(), e.log(), context.gameRecords);
  context.gameRecords.gameData.isNoob = false;  // no tutorial over the screen
  e.scene().SetBuildScenes({[&](engine::Scene& s) { app::BuildGameScene(s, context); }});
  e.Start(0);
  engine::DrawList list;
  for (int i = 0; i < 120; ++i) e.Frame(1.0f / 60);  // the intro plays out
  quiz::GameManager& game = *quiz::GameManager::Instance;
  game.startMenu->Hide();
  game.questionMenu->Show();
  game.categoryNumber = 0;
  game.questionNumber = 0;
  game.SetQuestion();
  for (int i = 0; i < 60; ++i) {  // the next-question animation, first layouts, atlases
    e.Frame(1.0f / 60);
    e.scene().Draw(list);
  }
  if (focusRing) {
    e.input().PressKey(engine::Key::Tab);
    e.Frame(1.0f / 60);
    e.scene().Draw(list);
    if (!e.scene().focus().ringVisible() || !e.scene().focus().focused()) state.SkipWithError("no focus ring shown");
  }
  const size_t before = AllocationCount();
  size_t frames = 0;
  for (auto _ : state) {
    e.Frame(1.0f / 60);
    e.scene().Draw(list);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  state.counters["draw commands"] = static_cast<double>(list.commands.size());
  if (!focusRing) SetBudget(state, 1000);
  e.Shutdown();
  e.SetGraphics(nullptr);
}

void BM_GameSceneFrame(benchmark::State& state) { GameSceneFrame(state, false); }
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrameWithFocusRing(benchmark::State& state) { GameSceneFrame(state, true); }
BENCHMARK(BM_GameSceneFrameWithFocusRing)->Unit(benchmark::kMicrosecond);

}  // namespace
