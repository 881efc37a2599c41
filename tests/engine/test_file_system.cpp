// The file layer against what a data folder may hold: reads take only regular
// files within a size limit and say what stands there instead; writes never go
// through a link or into a file that was there before; the temporary files of
// a killed run are recognised and removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/file_system.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) { return engine::FileSystem().ReadAll(path).value_or("<none>"); }

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(FileSystemRead, OnlyARegularFileWithinTheLimitIsRead) {
  cqtest::TempDir dir;
  const std::string target = dir.path() + "/target";
  Write(target, "0123456789");
  struct Case {
    const char* name;
    void (*plant)(const std::string& path, const std::string& target);
    size_t limit;
    std::optional<std::string> bytes;
    bool missing;
    const char* error;  // part of the error, when nothing is read
  };
  const Case cases[] = {
      {"regular file", [](const std::string& p, const std::string&) { Write(p, "save"); }, 100, "save", false, ""},
      {"empty file", [](const std::string& p, const std::string&) { Write(p, ""); }, 100, "", false, ""},
      {"exactly the limit", [](const std::string& p, const std::string&) { Write(p, "12345"); }, 5, "12345", false, ""},
      {"link to a regular file", [](const std::string& p, const std::string& t) { fs::create_symlink(t, p); }, 100,
       "0123456789", false, ""},
      {"nothing", [](const std::string&, const std::string&) {}, 100, std::nullopt, true, ""},
      {"one byte over the limit", [](const std::string& p, const std::string&) { Write(p, "123456"); }, 5,
       std::nullopt, false, "it is larger than 5 bytes"},
      {"link to a larger file", [](const std::string& p, const std::string& t) { fs::create_symlink(t, p); }, 4,
       std::nullopt, false, "it is larger than 4 bytes"},
      {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }, 100, std::nullopt, false,
       "it is a folder, not a file"},
      // Opening a pipe for reading would wait for a writer for good.
      {"named pipe", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, 100,
       std::nullopt, false, "it is a named pipe, not a file"},
      // Reading it would fill the memory.
      {"link to /dev/zero", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); },
       100, std::nullopt, false, "it is a link to a device, not a file"},
      {"dangling link", [](const std::string& p, const std::string&) { fs::create_symlink("/nowhere/at/all", p); },
       100, std::nullopt, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path() + "/planted";
    std::error_code ec;
    fs::remove_all(path, ec);
    c.plant(path, target);
    const engine::FileRead read = engine::FileSystem().ReadRegularFile(path, c.limit);
    EXPECT_EQ(read.bytes, c.bytes);
    EXPECT_EQ(read.missing, c.missing);
    if (c.bytes || c.missing)
      EXPECT_EQ(read.error, "");
    else
      EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

// Makes its first temporary name a link to a victim before creating it, as a
// process that guessed the name would.
class GuessedName : public engine::FileSystem {
 public:
  std::string victim;
  std::vector<std::string> tried;

 protected:
  int CreateTemporary(const std::string& temp) override {
    tried.push_back(temp);
    if (tried.size() == 1) fs::create_symlink(victim, temp);
    return FileSystem::CreateTemporary(temp);
  }
};

TEST(FileSystemWrite, NeverWritesThroughALinkOrIntoAFileThatWasThere) {
  cqtest::TempDir dir;
  const std::string victim = dir.path() + "/victim";
  const std::string path = dir.path() + "/gamedata.txt";
  Write(victim, "not yours");
  // The older game's fixed temporary name, and the file's own name, both planted as links.
  fs::create_symlink(victim, path + ".tmp");
  fs::create_symlink(victim, path);

  GuessedName files;
  files.victim = victim;
  std::string error;
  ASSERT_TRUE(files.WriteAtomic(path, "progress", true, &error)) << error;
  EXPECT_EQ(Read(victim), "not yours");
  EXPECT_FALSE(fs::is_symlink(path));  // the link itself was replaced
  EXPECT_EQ(Read(path), "progress");
  ASSERT_EQ(files.tried.size(), 2u);  // the taken name was refused and another one used
  EXPECT_NE(files.tried[0], files.tried[1]);
  for (const auto& name : files.tried) EXPECT_EQ(name.rfind(path + ".tmp-", 0), 0u) << name;
  EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"victim", "gamedata.txt", "gamedata.txt.tmp",
                                                     fs::path(files.tried[0]).filename().string()}));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0044 & ~static_cast<mode_t>(umask(022)));  // readable as any file the game writes
}

TEST(FileSystemWrite, TemporaryNamesDifferFromWriteToWrite) {
  cqtest::TempDir dir;
  GuessedName files;
  files.victim = dir.path() + "/victim";
  std::string error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(files.WriteAtomic(dir.path() + "/f", std::to_string(i), false, &error));
  std::set<std::string> names(files.tried.begin() + 1, files.tried.end());
  EXPECT_EQ(names.size(), files.tried.size() - 1);
  EXPECT_EQ(Read(dir.path() + "/f"), "2");
}

TEST(FileSystemTemporaries, OnlyWhatAWriteLeavesIsRemovedAndLinksAreNotFollowed) {
  cqtest::TempDir dir;
  const std::string d = dir.path();
  Write(d + "/outside", "kept");
  Write(d + "/gamedata.txt", "save");
  Write(d + "/gamedata.txt.tmp-0123456789abcdef", "half a save");
  Write(d + "/preferences.json.tmp-fedcba9876543210", "{");
  fs::create_symlink(d + "/outside", d + "/categorydata.txt.tmp-00000000ffffffff");
  Write(d + "/gamedata.txt.damaged", "kept for the player");
  Write(d + "/notes.tmp-0123", "too short to be ours");
  Write(d + "/notes.tmp-0123456789ABCDEF", "capitals are not ours");
  fs::create_directory(d + "/folder.tmp-0123456789abcdef");
  Write(d + "/folder.tmp-0123456789abcdef/inner.tmp-0123456789abcdef", "below: not looked at");

  EXPECT_EQ(engine::FileSystem().RemoveTemporaries(d), 3);
  EXPECT_EQ(cqtest::FileNames(d),
            (std::set<std::string>{"outside", "gamedata.txt", "gamedata.txt.damaged", "notes.tmp-0123",
                                   "notes.tmp-0123456789ABCDEF", "folder.tmp-0123456789abcdef"}));
  EXPECT_EQ(Read(d + "/outside"), "kept");
  EXPECT_EQ(engine::FileSystem().RemoveTemporaries(d + "/missing"), 0);
}

}  // namespace
