// The preference store keeps its entries between runs and survives a damaged file.
#include <gtest/gtest.h>

#include <fstream>

#include "support/engine_fixture.h"

namespace {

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
    engine::Log log;
    log.SetStderr(false);
    std::vector<std::string> errors;
    log.SetCapture([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    engine::PreferenceStore prefs(files, log, path);
    EXPECT_FALSE(prefs.HasKey("_language")) << damaged;
    ASSERT_EQ(errors.size(), 1u) << damaged;
    EXPECT_NE(errors[0].find(path), std::string::npos);
    prefs.SetInt("_language_index", 0);  // the next change writes a good file
    EXPECT_EQ(engine::PreferenceStore(files, log, path).GetInt("_language_index", -1), 0);
  }
}

}  // namespace
