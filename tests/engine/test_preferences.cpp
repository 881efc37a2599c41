// The preference store keeps its entries between runs and survives a damaged file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/engine_fixture.h"

namespace {

// A quiet log whose error lines the test can read.
struct ErrorLog {
  ErrorLog() {
    log.SetStderr(false);
    log.SetCapture([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
  }
  engine::Log log;
  std::vector<std::string> errors;
};

TEST(Preferences, EntriesPersistAcrossRuns) {
  cqtest::TempDir dir;
  engine::FileSystem files;
  engine::Log log;
  log.SetStderr(false);
  const std::string path = dir.path() + "/prefs.json";
  {
    engine::PreferenceStore prefs(files, log, path);
    EXPECT_FALSE(prefs.HasKey("_language"));
    prefs.SetString("_language", "tr");
    prefs.SetInt("_language_index", 1);
    prefs.SetString("name", "Çağrı Şükrü");
  }
  engine::PreferenceStore again(files, log, path);
  EXPECT_EQ(again.GetString("_language"), "tr");
  EXPECT_EQ(again.GetInt("_language_index"), 1);
  EXPECT_EQ(again.GetString("name"), "Çağrı Şükrü");
  EXPECT_EQ(again.GetInt("_language", -1), -1);  // a text entry is not a number
  again.DeleteKey("_language");
  EXPECT_FALSE(engine::PreferenceStore(files, log, path).HasKey("_language"));
}

TEST(Preferences, DamagedFileIsReportedAndTheStoreStartsEmpty) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/prefs.json";
  for (const char* damaged : {"{\"_language\": \"tr\"", "[1,2]", "\xff\xfe garbage", ""}) {
    std::ofstream(path) << damaged;
    engine::FileSystem files;
    ErrorLog captured;
    engine::Log& log = captured.log;
    const std::vector<std::string>& errors = captured.errors;
    engine::PreferenceStore prefs(files, log, path);
    EXPECT_FALSE(prefs.HasKey("_language")) << damaged;
    ASSERT_EQ(errors.size(), 1u) << damaged;
    EXPECT_NE(errors[0].find(path), std::string::npos);
    prefs.SetInt("_language_index", 0);  // the next change writes a good file
    EXPECT_EQ(engine::PreferenceStore(files, log, path).GetInt("_language_index", -1), 0);
  }
}

// The file stands in the data folder, where anything may be put at its name:
// nothing but a regular file within the limit is read, and none of it hangs
// the start or fills the memory.
TEST(Preferences, WhatIsNotAPreferencesFileIsReportedAndReplacedByTheNextChange) {
  struct Case {
    const char* name;
    void (*plant)(const std::string& path);
    const char* logged;
  };
  const Case cases[] = {
      {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a named pipe"},
      {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "a link to a device"},
      {"larger than the limit",
       [](const std::string& p) {
         std::ofstream(p) << "{}";
         std::filesystem::resize_file(p, engine::PreferenceStore::kMaxFileBytes + 1);
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cqtest::TempDir dir;
    const std::string path = dir.path() + "/prefs.json";
    c.plant(path);
    engine::FileSystem files;
    ErrorLog captured;
    engine::Log& log = captured.log;
    const std::vector<std::string>& errors = captured.errors;
    engine::PreferenceStore prefs(files, log, path);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Preferences file " + path + " cannot be read (it is " + c.logged), std::string::npos)
        << errors[0];
    EXPECT_FALSE(prefs.HasKey("_language"));
    prefs.SetString("_language", "tr");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(engine::PreferenceStore(files, log, path).GetString("_language"), "tr");
  }
}

}  // namespace
