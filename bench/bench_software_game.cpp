// The whole game on SDL's software renderer, as a window without a GPU draws
// it (bench/software_game.h), with the content multiplied by 1, 4 and 16:
//  - a steady frame of each measured screen: the engine's frame, the draw
//    list and its drawing, where only what changed is drawn again. Its budget
//    is in instructions (10 million, counted with callgrind by
//    bench/frame_instructions.sh, as times on a shared machine are noisy);
//    the time here is for the table;
//  - start-up to the first frame: the engine, the platform, the records, the
//    scene built and started (the first save of a new player included) and
//    the first frame drawn. Budget: 400 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "budget.h"
#include "software_game.h"

namespace {

constexpr int kContent[] = {1, 4, 16};

void BM_SteadyFrame(benchmark::State& state) {
  const bench::Screen& screen = bench::Screens()[static_cast<size_t>(state.range(0))];
  bench::SoftwareGame game(static_cast<int>(state.range(1)));
  std::ostringstream out;
  if (!game.ok() || game.Play(screen.route, out) != 0) {
    state.SkipWithError(("the game could not reach the screen: " + out.str()).c_str());
    return;
  }
  for (auto _ : state) game.AdvanceFrame();
  state.SetLabel(screen.name);
  state.counters["objects"] = game.objectCount();
}

void SteadyFrameArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"screen", "content"});
  for (size_t s = 0; s < bench::Screens().size(); ++s)
    for (int content : kContent) b->Args({static_cast<long>(s), content});
}
BENCHMARK(BM_SteadyFrame)->Apply(SteadyFrameArgs)->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
  const int content = static_cast<int>(state.range(0));
  int objects = 0;
  for (auto _ : state) {
    auto game = std::make_unique<bench::SoftwareGame>(content);
    if (!game->ok()) {
      state.SkipWithError("the game cannot start on the software renderer");
      return;
    }
    game->AdvanceFrame();
    state.PauseTiming();  // the quit moment (with its save) and the clean-up are not start-up
    objects = game->objectCount();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  SetBudget(state, 400);
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgName("content")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
