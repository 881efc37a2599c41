// One frame of the engine over a large scene: 2,000 objects with three
// components each. The budget is 0.2 ms a frame and no heap allocation in
// steady state (reported as the "allocs/frame" counter).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.h"
#include "budget.h"
#include "engine/engine.h"
#include "engine/widgets/image.h"

namespace {

// A typical per-frame component: reads time and input, touches its object.
class Spinner : public engine::ComponentOf<Spinner> {
 public:
  static constexpr const char* kTypeName = "Spinner";
  void Update() override { object().localEulerAngles.z += 30.0f * engine().time().deltaTime; }
};

class Watcher : public engine::ComponentOf<Watcher> {
 public:
  static constexpr const char* kTypeName = "Watcher";
  int seen = 0;
  void Update() override {
    if (engine().input().GetKeyDown(engine::Key::Escape) || !engine().network().reachable()) ++seen;
  }
};

class Idle : public engine::ComponentOf<Idle> {
 public:
  static constexpr const char* kTypeName = "Idle";
};

// state.range(0): also build the frame's draw list (the third component is then a picture).
void BM_EngineFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  const std::string dir = (std::filesystem::temp_directory_path() / "cq-bench-frame").string();
  engine::EngineConfig config;
  config.dataPath = dir;
  engine::Engine e(config);
  e.log().SetStderr(false);
  e.scene().SetBuildScenes({[draw](engine::Scene& s) {
    // 40 screens of 49 children under one root: 2,000 objects in all.
    auto& root = s.CreateObject("Canvas");
    for (int screen = 0; screen < 40; ++screen) {
      auto& parent = root.AddChild("Screen" + std::to_string(screen));
      for (int i = 0; i < 49; ++i) {
        auto& o = parent.AddChild("Item" + std::to_string(i));
        o.AddComponent<Spinner>();
        o.AddComponent<Watcher>();
        if (draw)
          o.AddComponent<engine::Image>();
        else
          o.AddComponent<Idle>();
      }
      parent.AddComponent<Spinner>();
      parent.AddComponent<Watcher>();
      parent.AddComponent<Idle>();
    }
  }});
  e.Start(0);
  engine::DrawList list;
  for (int i = 0; i < 10; ++i) {  // warm up: first runs, queue and draw list capacities
    e.Frame(1.0f / 60);
    if (draw) e.scene().Draw(list);
  }
  const size_t before = AllocationCount();
  size_t frames = 0;
  for (auto _ : state) {
    e.Frame(1.0f / 60);
    if (draw) e.scene().Draw(list);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  state.counters["objects"] = 1 + 40 * 50;
  SetBudget(state, 200);
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace
