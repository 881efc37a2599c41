/*
 * Gives a test a temporary folder and an engine whose log lines are collected in memory; the
 * constructor makes an English engine, which a test may replace before StartWith sets the scene
 * list and starts scene 0.
 */
#include "support/engine_fixture.h"

#include <stdlib.h>

namespace cqtest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cq-test-XXXXXX").string();
  // mkdtemp rewrites the X's in place, so pattern holds the real name afterwards; on failure the
  // path stays empty and the destructor removes nothing.
  path_ = mkdtemp(pattern.data()) ? pattern : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

EngineTest::EngineTest() { MakeEngine("English"); }

void EngineTest::MakeEngine(const std::string& systemLanguage) {
  engine::EngineConfig config;
  config.dataPath = dir.path();
  config.assetsPath = CQ_ASSETS_DIR;
  config.seed = 7;
  config.systemLanguage = systemLanguage;
  engine = std::make_unique<engine::Engine>(config);
  engine->log().SetStderr(false);
  engine->log().SetCapture([this](engine::LogLevel level, std::string_view line) {
    logLines.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
  });
}

void EngineTest::StartWith(std::function<void(engine::Scene&)> build) {
  scene().SetBuildScenes({std::move(build)});
  engine->Start(0);
}

}  // namespace cqtest
