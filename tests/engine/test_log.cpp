// The log file in the data folder: this run's and the one before, never
// written through a link, and a run's file stops at its limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/file_system.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) { return engine::FileSystem().ReadAll(path).value_or("<none>"); }

TEST(LogFile, KeepsThisRunAndTheOneBeforeAndNeverWritesThroughALink) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/cuisine-quiz.log";
  for (int run = 1; run <= 3; ++run) {
    engine::Log log;
    log.SetStderr(false);
    ASSERT_TRUE(log.AttachFile(path));
    log.Info("run " + std::to_string(run));
    log.Error("still run " + std::to_string(run));
  }
  EXPECT_EQ(Read(path), "[info] run 3\n[error] still run 3\n");
  EXPECT_EQ(Read(path + ".1"), "[info] run 2\n[error] still run 2\n");
  EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"cuisine-quiz.log", "cuisine-quiz.log.1"}));

  const std::string victim = dir.path() + "/victim";
  engine::FileSystem().WriteAtomic(victim, "not the game's", false, nullptr);
  fs::remove(path);
  fs::create_symlink(victim, path);
  engine::Log log;
  log.SetStderr(false);
  ASSERT_TRUE(log.AttachFile(path));
  log.Info("run 4");
  EXPECT_EQ(Read(victim), "not the game's");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(Read(path), "[info] run 4\n");
}

TEST(LogFile, ARunsFileStopsAtItsLimitAndTheLinesGoOnElsewhere) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/cuisine-quiz.log";
  engine::Log log;
  log.SetStderr(false);
  size_t captured = 0;
  log.SetCapture([&](engine::LogLevel, std::string_view) { ++captured; });
  ASSERT_TRUE(log.AttachFile(path));
  const std::string line(1000, 'x');
  const size_t lines = engine::Log::kMaxFileBytes / line.size() + 100;
  for (size_t i = 0; i < lines; ++i) log.Warning(line);
  EXPECT_EQ(captured, lines);
  const std::string text = Read(path);
  EXPECT_LE(text.size(), engine::Log::kMaxFileBytes + 100);
  EXPECT_GT(text.size(), engine::Log::kMaxFileBytes - 2 * line.size());
  const std::string last = "[warning] The log file is full; later lines go only to standard error\n";
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

}  // namespace
