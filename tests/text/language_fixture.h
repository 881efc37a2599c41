// An engine on its own assets folder, so a test can ship the language files
// it needs, with the scene's GameMultiLang object and whatever else it builds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/game_multi_lang.h"
#include "support/engine_fixture.h"

namespace cqtest {

class LanguageTest : public ::testing::Test {
 protected:
  std::string assets() const { return dir.path() + "/assets"; }
  std::string data() const { return dir.path() + "/data"; }

  void WriteAsset(const std::string& relative, const std::string& content) {
    const std::filesystem::path path = assets() + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  void WriteLanguage(const std::string& code, const std::string& content) {
    WriteAsset("Languages/" + code + ".txt", content);
  }

  // Makes the engine (preferences can be set on it before Start).
  engine::Engine& MakeEngine(const std::string& systemLanguage = "English") {
    engine::EngineConfig config;
    config.dataPath = data();
    config.assetsPath = assets();
    config.systemLanguage = systemLanguage;
    engine = std::make_unique<engine::Engine>(config);
    engine->files().durableWrites = false;
    engine->log().SetStderr(false);
    engine->log().SetCapture([this](engine::LogLevel level, std::string_view line) {
      logLines.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
    });
    return *engine;
  }
  // Scene 0: the GameMultiLang object, then what build adds; runs the start of the game and one frame.
  void Start(std::function<void(engine::Scene&)> build = nullptr) {
    if (!engine) MakeEngine();
    engine->scene().SetBuildScenes({[this, build](engine::Scene& s) {
      ++builds;
      s.CreateObject("GameMultiLang").AddComponent<presentation::GameMultiLang>();
      if (build) build(s);
    }});
    engine->Start(0);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }
  bool LoggedContaining(const std::string& level, const std::string& part) const {
    for (const auto& l : logLines)
      if (l.rfind(level + ": ", 0) == 0 && l.find(part) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  int builds = 0;
  std::vector<std::string> logLines;  // before engine: it logs while it ends
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace cqtest
