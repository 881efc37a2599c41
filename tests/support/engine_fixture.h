// A fresh engine on a temporary data folder, for tests that build small scenes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace cqtest {

// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The names of the entries of a folder (none when it is missing).
std::set<std::string> FileNames(const std::string& folder);

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  // A new engine on the same folder, for a device that reports another system language.
  void MakeEngine(const std::string& systemLanguage);
  // Ends the scene while the test's own members, which components may write to, still live.
  void TearDown() override { engine->Shutdown(); }
  // Builds scene 0 from the function and runs the start of the game.
  void StartWith(std::function<void(engine::Scene&)> build);
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  engine::Scene& scene() { return engine->scene(); }

  TempDir dir;
  std::vector<std::string> logLines;  // before engine: it logs while it ends
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace cqtest
