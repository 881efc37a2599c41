// Saving and loading the whole progress, as at a focus loss and at start-up:
// thirteen files (player, categories, eleven cuisines). The records are of
// the full game's size, eleven cuisines of ten questions (six options each,
// picture names and information keys) and a few scheduled notifications, and
// with the content multiplied by 4 and 16 (the "content" argument: 44 and 176
// generated cuisines of the same fixture questions, each in its own file):
// save and load should grow no faster than the bytes saved.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "records/game_records.h"
#include "records/record_json.h"
#include "records/save_manager.h"
#include "records/string_stream.h"
#include "save_fixture.h"

namespace {

using bench::FillFullSize;
using bench::SaveChange;
using bench::SaveFixture;

void CountSaved(benchmark::State& state, const SaveFixture& f) {
  state.counters["bytes"] = f.SavedBytes();
  state.counters["files"] = f.SavedFiles();
}

// A whole save: every record changed since the last one, so every file is written.
void BM_SaveGame(benchmark::State& state) {
  SaveFixture f(static_cast<int>(state.range(1)));
  f.engine().files().durableWrites = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::ChangeRecords(f.records(), SaveChange::kAll);
    state.ResumeTiming();
    f.manager().SaveGame();
  }
  CountSaved(state, f);
  state.SetLabel(state.range(0) ? "with fsync" : "without fsync");
}
BENCHMARK(BM_SaveGame)
    ->ArgNames({"durable", "content"})
    ->ArgsProduct({{1, 0}, {1, 4, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The saving moments of play: after one played dish (two files change), and with nothing changed.
void BM_SaveGameAfter(benchmark::State& state) {
  SaveFixture f;
  const auto change = static_cast<SaveChange>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    bench::ChangeRecords(f.records(), change);
    state.ResumeTiming();
    f.manager().SaveGame();
  }
  state.SetLabel(change == SaveChange::kOneDish ? "one played dish, with fsync" : "nothing changed, with fsync");
}
BENCHMARK(BM_SaveGameAfter)
    ->ArgName("change")
    ->Arg(static_cast<int>(SaveChange::kOneDish))
    ->Arg(static_cast<int>(SaveChange::kNothing))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the save manager adds to every frame of play: at the frame's end it compares the records with what the
// last saving moment left, and here nothing has changed, so nothing is written.
void BM_FrameWithTheRecordsUnchanged(benchmark::State& state) {
  SaveFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.engine().Frame(1.0f / 60.0f);
  CountSaved(state, f);
}
BENCHMARK(BM_FrameWithTheRecordsUnchanged)->ArgName("content")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The part of a save that is ours, without the file system: the thirteen files' bytes.
void BM_EncodeRecords(benchmark::State& state) {
  records::GameRecords r;
  FillFullSize(r);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes += records::EncodeStringStream(records::ToJson(r.gameData)).size();
    bytes += records::EncodeStringStream(records::ToJson(r.categoryData)).size();
    for (const auto& q : r.questionData) bytes += records::EncodeStringStream(records::ToJson(q)).size();
  }
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_EncodeRecords)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  SaveFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.manager().LoadGame();
  CountSaved(state, f);
}
BENCHMARK(BM_LoadGame)->ArgName("content")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
