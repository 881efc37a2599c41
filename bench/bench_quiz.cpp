// The game controller's upkeep in one frame (network check, back key, the
// end-of-question check, the key conversion, the hint and currency counters,
// the currency bar) with the question screen shown. Budget: at most 20
// microseconds and no heap allocation in steady state ("allocs/frame").
#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.h"
#include "budget.h"
#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "quiz/game_manager.h"
#include "records/game_records.h"

namespace {

// Builds by hand a small scene with the menus, buttons and panels the controller is given, then
// times direct calls of its Update, so the rest of the engine's frame stays out of the
// measurement.
void BM_ControllerUpkeep(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "cq-bench-quiz").string();
  engine::EngineConfig config;
  config.dataPath = dir;
  engine::Engine e(config);
  e.log().SetStderr(false);
  records::GameRecords records;
  // Sized before the scene is built, because the controller gets a pointer to each element:
  // resizing afterwards could move the elements and leave those pointers dangling.
  records.questionData.resize(11);
  records.questionSpriteData.resize(11);
  records.gameData.currentStars = 1234;
  records.gameData.currentSilverKey = 7;
  records.gameData.hintCorrect = 3;
  quiz::GameManager* gm = nullptr;
  e.scene().SetBuildScenes({[&](engine::Scene& s) {
    gm = &s.CreateObject("GameManager").AddComponent<quiz::GameManager>();
    gm->gameData = &records.gameData;
    gm->categoryData = &records.categoryData;
    for (auto& q : records.questionData) gm->questionData.push_back(&q);
    auto& canvas = s.CreateObject("Canvas");
    // Every menu but the question menu is switched off, which makes the question screen the one
    // shown.
    for (const char* name : {"StartMenu", "SettingsMenu", "MainMenu", "WheelMenu", "ShopMenu"})
      canvas.AddChild(name).SetActive(false);
    gm->startMenu = canvas.Find("StartMenu");
    gm->settingsMenu = canvas.Find("SettingsMenu");
    gm->mainMenu = canvas.Find("MainMenu");
    gm->wheelMenu = canvas.Find("WheelMenu");
    gm->shopMenu = canvas.Find("ShopMenu");
    for (int c = 0; c < 11; ++c) {
      auto& menu = canvas.AddChild("CategoryMenu" + std::to_string(c));
      menu.SetActive(false);
      gm->categoryMenus.push_back(&menu);
    }
    gm->questionMenu = &canvas.AddChild("QuestionMenu");
    // The order here fixes the indexes in hintButtons: 0 is HintCorrect, 1 HintFalse, 2 HintInfo.
    for (const char* name : {"HintCorrect", "HintFalse", "HintInfo"}) {
      auto& hint = gm->questionMenu->AddChild(name);
      gm->hintButtons.push_back(&hint.AddComponent<engine::Button>());
      hint.AddChild("Text_Hint").AddComponent<engine::RichTextLabel>();
    }
    gm->currencyPanel = &canvas.AddChild("CurrencyPanel");
    // The first entry spells out std::pair because the list's type is deduced from it; the bare
    // braces after it convert to that type.
    for (auto [field, name] : {std::pair{&gm->passKeyPanel, "PassKeyPanel"}, {&gm->goldKeyPanel, "GoldKeyPanel"},
                               {&gm->silverKeyPanel, "SilverKeyPanel"}, {&gm->starsPanel, "StarsPanel"}}) {
      *field = &gm->currencyPanel->AddChild(name);
      (*field)->AddChild("Text_Amount").AddComponent<engine::RichTextLabel>();
    }
  }});
  e.Start(0);
  // These frames take the first-time work, so it falls before the count is read.
  for (int i = 0; i < 5; ++i) e.Frame(1.0f / 60);
  const size_t before = AllocationCount();
  size_t frames = 0;
  for (auto _ : state) {
    gm->Update();
    ++frames;
  }
  // An average, so rare allocations show as fractions: 5 in 1,000 frames give 0.005.
  state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  SetBudget(state, 20);
}
BENCHMARK(BM_ControllerUpkeep)->Unit(benchmark::kMicrosecond);

}  // namespace
