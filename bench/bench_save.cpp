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

namespace {

namespace fs = std::filesystem;

void FillFullSize(records::GameRecords& r, int contentScale = 1) {
  r.gameData.userId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.gameData.currentStars = 412;
  r.gameData.volume = -12.5f;
  for (int i = 0; i < 6; ++i)
    r.gameData.notificationsANDROID.push_back({i % 2 == 0, 1000 + i, "Bugün ne pişirsek?",
                                               "Yeni bir mutfak seni bekliyor: İskender, lahmacun ve künefe!",
                                               "icon_small", "icon_large", records::NotificationTimeFormat::HOURS});
  for (int c = 0; c < records::kCategoryCount; ++c)
    r.categoryData.categories.push_back({static_cast<records::Categories>(c), c < 4, 1});
  const int cuisines = records::kCategoryCount * contentScale;
  r.questionData.assign(cuisines, {});
  r.questionSpriteData.assign(cuisines, {});
  for (int c = 0; c < cuisines; ++c) {
    for (int q = 0; q < 10; ++q) {
      records::Question question;
      question.questionInfo = "Info_Cuisine" + std::to_string(c) + "_DishNumber" + std::to_string(q);
      question.isQuestionAnswered = q % 3 == 0;
      question.isQuestionPlayedMoreThanOne = q % 3 == 0;
      question.questionPoint = q % 4;
      question.correctAnswerID = {1, 0, 0, 1, 1, 0};
      question.clickedButtons = {q % 2 == 0, false, true, false, false, false};
      r.questionData[c].questions.push_back(question);
      records::QuestionSprites pictures;
      pictures.questionImage = "Sprites/Dishes/cuisine" + std::to_string(c) + "/dish" + std::to_string(q) + ".png";
      for (int k = 0; k < records::kOptionCount; ++k)
        pictures.questionOptions[k] = "Sprites/Ingredients/ingredient" + std::to_string(q * 6 + k) + ".png";
      r.questionSpriteData[c].questionSprites.push_back(pictures);
    }
  }
}

// A started game on a temporary data folder with an active save manager.
class SaveFixture {
 public:
  explicit SaveFixture(int contentScale = 1) {
    std::string pattern = (fs::temp_directory_path() / "cq-bench-save-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    FillFullSize(recs_, contentScale);
    engine::EngineConfig config;
    config.dataPath = dir_;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().SetStderr(false);
    engine_->scene().SetBuildScenes({[this](engine::Scene& scene) {
      auto& m = scene.CreateObject("SaveManager").AddComponent<records::SaveManager>();
      m.isActive = true;
      m.gameData = &recs_.gameData;
      m.categoryData = &recs_.categoryData;
      for (auto& q : recs_.questionData) m.questionData.push_back(&q);
      manager_ = &m;
    }});
    engine_->Start();
    engine_->Frame(1.0f / 60.0f);
    manager_->SaveGame();
  }
  ~SaveFixture() {
    engine_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  records::SaveManager& manager() { return *manager_; }
  // The bytes of one save's files and how many files it writes, as the benchmark's counters.
  void CountSaved(benchmark::State& state) const {
    std::error_code ec;
    double bytes = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(dir_) / "game_data" / "game_saves", ec)) {
      bytes += static_cast<double>(entry.file_size(ec));
      ++files;
    }
    state.counters["bytes"] = bytes;
    state.counters["files"] = files;
  }
  engine::Engine& engine() { return *engine_; }

 private:
  std::string dir_;
  records::GameRecords recs_;
  std::unique_ptr<engine::Engine> engine_;
  records::SaveManager* manager_ = nullptr;
};

void BM_SaveGame(benchmark::State& state) {
  SaveFixture f(static_cast<int>(state.range(1)));
  f.engine().files().durableWrites = state.range(0) != 0;
  for (auto _ : state) f.manager().SaveGame();
  f.CountSaved(state);
  state.SetLabel(state.range(0) ? "with fsync" : "without fsync");
}
BENCHMARK(BM_SaveGame)
    ->ArgNames({"durable", "content"})
    ->ArgsProduct({{1, 0}, {1, 4, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
  f.CountSaved(state);
}
BENCHMARK(BM_LoadGame)->ArgName("content")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
