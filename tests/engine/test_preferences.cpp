// The preference store keeps its entries between runs and survives a damaged file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/engine_fixture.h"
#include "support/unreadable_file.h"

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

// A number outside what a preference holds is left out, never wrapped into one (the largest unsigned is not -1).
TEST(Preferences, ANumberOutOfRangeIsLeftOut) {
  cqtest::TempDir dir;
  engine::FileSystem files;
  engine::Log log;
  log.SetStderr(false);
  const std::string path = dir.path() + "/prefs.json";
  std::ofstream(path) << R"({"big": 18446744073709551615, "wide": 4294967299, "low": -2147483648, "kept": 2147483647})";
  const engine::PreferenceStore prefs(files, log, path);
  EXPECT_FALSE(prefs.HasKey("big"));
  EXPECT_FALSE(prefs.HasKey("wide"));
  EXPECT_EQ(prefs.GetInt("low"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetInt("kept"), 2147483647);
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
// the start or fills the memory. What could not be read at all may hold the
// player's choices, so no change replaces it during the run (each change says
// so); a file too large to read is kept beside itself and then replaced.
TEST(Preferences, WhatIsNotAPreferencesFileIsReportedAndKeptOrReplacedByTheNextChange) {
  struct Case {
    const char* name;
    void (*plant)(const std::string& path);
    const char* logged;
    bool replaced;  // the next change writes a file in its place (and a copy is kept)
  };
  const Case cases[] = {
      {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a named pipe", false},
      {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "a link to a device", false},
      {"larger than the limit",
       [](const std::string& p) {
         std::ofstream(p) << "{}";
         std::filesystem::resize_file(p, engine::PreferenceStore::kMaxFileBytes + 1);
       },
       "larger than", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cqtest::TempDir dir;
    const std::string path = dir.path() + "/prefs.json";
    c.plant(path);
    const auto planted = std::filesystem::symlink_status(path).type();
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
    EXPECT_EQ(prefs.GetString("_language"), "tr");  // kept in memory for the run either way
    if (c.replaced) {
      EXPECT_EQ(errors.size(), 1u);
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
      EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), engine::PreferenceStore::kMaxFileBytes + 1);
      EXPECT_EQ(engine::PreferenceStore(files, log, path).GetString("_language"), "tr");
    } else {
      prefs.SetInt("_language_index", 1);
      ASSERT_EQ(errors.size(), 3u);  // one line a change
      EXPECT_EQ(errors[1], "Preferences are not saved to " + path + ", so that what stands there is kept (it could " +
                               "not be read when the game started: it is " + c.logged + ", not a file)");
      EXPECT_EQ(std::filesystem::symlink_status(path).type(), planted);
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".damaged")));
    }
  }
}

// A file the game may not read, and a damaged one whose copy can't be kept (a
// folder stands at the copy's name): the store starts empty, and the file is
// still there as it was when the run ends. A damaged file that can be kept is
// kept with its permissions, and a link at the file's name is kept as that
// link (never followed to make the copy).
TEST(Preferences, AFileThatCannotBeReadOrKeptIsNeverReplacedDuringTheRun) {
  namespace fs = std::filesystem;
  const std::string good = R"({"_language":"tr","_language_index":1})";
  struct Case {
    const char* name;
    std::string bytes;  // what the file holds
    bool unreadable;
    bool copyIsFolder;  // a folder stands at <name>.damaged
    bool asLink;        // the file's name is a link to a 0600 file beside it
    bool replaced;      // the next change writes a new file there
  };
  const Case cases[] = {
      {"no permission to read", good, true, false, false, false},
      {"damaged, no copy can be kept", "{\"_language\":", false, true, false, false},
      {"damaged 0600 file", "{\"_language\":", false, false, false, true},
      {"link to a damaged 0600 file", "{\"_language\":", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cqtest::TempDir dir;
    const std::string path = dir.path() + "/prefs.json";
    const std::string target = c.asLink ? dir.path() + "/elsewhere.json" : path;
    std::ofstream(target) << c.bytes;
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    if (c.asLink) fs::create_symlink(target, path);
    if (c.copyIsFolder) fs::create_directory(path + ".damaged");
    cqtest::UnreadableFiles files;
    if (c.unreadable) files.unreadable.insert(path);
    ErrorLog captured;
    {
      engine::PreferenceStore prefs(files, captured.log, path);
      EXPECT_FALSE(prefs.HasKey("_language"));
      ASSERT_EQ(captured.errors.size(), 1u);
      EXPECT_NE(captured.errors[0].find("Preferences file " + path), std::string::npos);
      prefs.SetInt("_language_index", 0);
      prefs.SetString("_language", "en");
      EXPECT_EQ(prefs.GetString("_language"), "en");
    }
    auto read = [](const std::string& p) {
      std::ifstream in(p);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // What was there is still there: under its name, under the copy's, or (a link's) where the link led.
    EXPECT_EQ(read(c.replaced && !c.asLink ? path + ".damaged" : target), c.bytes);
    if (!c.replaced) {
      EXPECT_EQ(captured.errors.size(), 3u);  // one line for each change that was not saved
      EXPECT_NE(captured.errors.back().find("Preferences are not saved to " + path), std::string::npos);
      EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
      continue;
    }
    EXPECT_EQ(captured.errors.size(), 1u);
    EXPECT_EQ(engine::PreferenceStore(files, captured.log, path).GetString("_language"), "en");
    const std::string copy = path + ".damaged";
    EXPECT_EQ(fs::symlink_status(copy).type(), c.asLink ? fs::file_type::symlink : fs::file_type::regular);
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(copy), c.bytes);
  }
}

}  // namespace
