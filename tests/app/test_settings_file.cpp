// The settings file named with --config is outside input: whatever stands
// there, the game starts within moments on the built-in settings and one
// line says why the file was not used; a good file still sets the game up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

TEST(SettingsFile, WhatCannotBeUsedIsRefusedAtOnceWithItsReason) {
  cqtest::TempDir dir;
  const std::string fifo = dir.path() + "/fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto write = [&](const std::string& name, const std::string& text) {
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
  };
  struct Case {
    std::string file, why;
  };
  const Case cases[] = {
      {fifo, "it is a named pipe, not a file"},
      {"/dev/zero", "it is a device, not a file"},
      {dir.path(), "it is a folder, not a file"},
      {dir.path() + "/missing.json", "there is no such file"},
      {write("large.json", std::string(3 << 20, '[')), "it is larger than 1048576 bytes"},
      {write("deep.json", std::string(65, '[') + std::string(65, ']')), "it nests deeper than 64 levels"},
      {write("broken.json", "{\"adverts\": "), "it is not JSON"},
      {write("list.json", "[{\"adverts\": {}}]"), "it is not a JSON object"},
  };
  for (const Case& c : cases) {
    const auto run = cqtest::RunGame(
        {"--headless", "--data-dir", dir.path() + "/data", "--config", c.file, "--script", "-"}, "frames 2\n", {}, 30);
    EXPECT_EQ(run.status, 0) << c.file << "\n" << run.err;
    EXPECT_NE(run.err.find("[error] Settings file " + c.file + " cannot be read (" + c.why +
                           "); using the built-in settings\n"),
              std::string::npos)
        << run.err.substr(0, 2000);
  }

  // Nested as deep as allowed: read, and used (its one wrong key is reported).
  const std::string good = write("good.json", "{\"deep\": " + std::string(63, '[') + std::string(63, ']') +
                                                   ", \"applicationId\": 42}");
  const auto run = cqtest::RunGame(
      {"--headless", "--data-dir", dir.path() + "/data", "--config", good, "--script", "-"}, "frames 2\n", {}, 30);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("Settings file"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("The setting applicationId must be a text"), std::string::npos) << run.err;
}

}  // namespace
