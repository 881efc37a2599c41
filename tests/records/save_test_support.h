// Helpers for the save tests: a temporary data folder, records of a small
// game (eleven cuisines, two questions each) and one run of the game on a
// scene that holds only the save manager.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "records/game_records.h"
#include "records/record_json.h"
#include "records/save_manager.h"
#include "records/string_stream.h"

namespace records_test {

namespace fs = std::filesystem;
using records::CategoryData;
using records::GameData;
using records::GameRecords;
using records::QuestionData;

// The names in a folder (none when it can't be read).
inline std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "cq-records-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The records as a fresh installation has them.
inline void FillStarting(records::GameRecords& r) {
  r.gameData = {};
  r.gameData.passTicket = 1;
  r.gameData.volume = -10.0f;
  r.categoryData.categories.clear();
  for (int i = 0; i < records::kCategoryCount; ++i)
    r.categoryData.categories.push_back({static_cast<records::Categories>(i), i < 2, 1});
  r.questionData.assign(records::kCategoryCount, {});
  r.questionSpriteData.assign(records::kCategoryCount, {});
  for (int c = 0; c < records::kCategoryCount; ++c) {
    for (int q = 0; q < 2; ++q) {
      records::Question question;
      question.questionInfo = "Info_" + std::to_string(c) + "_" + std::to_string(q);
      question.correctAnswerID = {1, 0, 1, 0, 1, 0};
      r.questionData[c].questions.push_back(question);
      r.questionSpriteData[c].questionSprites.push_back({"dish.png", {"a", "b", "c", "d", "e", "f"}});
    }
  }
}

// The same records after some play, with Turkish text.
inline void FillPlayed(records::GameRecords& r) {
  FillStarting(r);
  r.gameData.userId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.gameData.currentStars = 17;
  r.gameData.goldKey = 2;
  r.gameData.savedReset = true;
  r.gameData.isNoob = false;
  r.gameData.volume = -3.5f;
  r.gameData.notificationsANDROID.push_back(
      {true, 4711, "Günaydın!", "Şiş kebap ve çiğ köfte seni bekliyor", "icon_small", "icon_large",
       records::NotificationTimeFormat::HOURS});
  r.categoryData.categories[5].hasBought = true;
  for (auto& data : r.questionData) {
    data.questions[0].isQuestionAnswered = true;
    data.questions[0].isQuestionPlayedMoreThanOne = true;
    data.questions[0].questionPoint = 3;
    data.questions[1].clickedButtons = {true, false, false, true, false, false};
  }
}

// The save files of one folder, in the order a saving moment writes them.
inline std::vector<std::string> SaveFileNames() {
  std::vector<std::string> names = {"gamedata.txt", "categorydata.txt"};
  for (int i = 0; i < records::kCategoryCount; ++i) names.push_back("questiondata" + std::to_string(i) + ".txt");
  return names;
}

inline std::string SavePath(const std::string& dataDir, const std::string& folder, const std::string& file) {
  return (fs::path(dataDir) / folder / "game_saves" / file).string();
}

inline std::string ReadBytes(const std::string& path) {
  return engine::FileSystem().ReadAll(path).value_or("");
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::string error;
  engine::FileSystem().WriteAtomic(path, bytes, false, &error);
}

// The record stored in a save file, or nullopt when the file is missing or damaged.
template <class Record>
std::optional<Record> ReadRecord(const std::string& path, Record start = {}) {
  const auto text = records::DecodeStringStream(ReadBytes(path), nullptr);
  if (!text || !records::ApplyJson(*text, start, nullptr)) return std::nullopt;
  return start;
}

// One run of the game on the data folder: a scene with an object "SaveManager"
// linked to the records, started at construction and ended (the quit moment)
// by End() or at destruction.
class GameRun {
 public:
  GameRun(const std::string& dataDir, records::GameRecords& recs, bool usesSaveFolder = true,
          engine::FileSystem* files = nullptr) {
    engine::EngineConfig config;
    config.dataPath = dataDir;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().SetStderr(false);
    engine_->log().SetCapture([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    if (files) engine_->SetFileSystem(files);
    engine_->scene().SetBuildScenes({[this, &recs, usesSaveFolder](engine::Scene& scene) {
      auto& m = scene.CreateObject("SaveManager").AddComponent<records::SaveManager>();
      m.usesSaveFolder = usesSaveFolder;
      m.gameData = &recs.gameData;
      m.categoryData = &recs.categoryData;
      for (auto& q : recs.questionData) m.questionData.push_back(&q);
      manager = &m;
      ++sceneLoads;
    }});
    engine_->Start();
  }
  ~GameRun() { End(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  void LoseFocus() { engine_->Focus(false); }
  void End() { engine_->Shutdown(); }
  engine::Engine& engine() { return *engine_; }

  records::SaveManager* manager = nullptr;
  int sceneLoads = 0;
  std::vector<std::string> errors;  // the error lines logged so far

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace records_test
