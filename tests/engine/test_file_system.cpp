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
#include <iostream>
#include <optional>
#include <algorithm>
#include <map>
#include <set>

#include "engine/deferred_close.h"
#include "engine/file_identity.h"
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

// Records the order of an atomic write's steps, and can fail one file's flush.
class StepLog : public engine::FileSystem {
 public:
  std::vector<std::string> steps;  // "create a", "write a", "sync a", "replace a"
  std::string failSyncOf;          // the file name whose flush fails

 protected:
  int CreateTemporary(const std::string& temp) override {
    const std::string name = fs::path(temp.substr(0, temp.rfind(".tmp-"))).filename().string();
    steps.push_back("create " + name);
    const int fd = FileSystem::CreateTemporary(temp);
    nameOf_[fd] = name;
    return fd;
  }
  long WriteSome(int fd, const char* data, size_t size) override {
    steps.push_back("write " + nameOf_[fd]);
    return FileSystem::WriteSome(fd, data, size);
  }
  int SyncFile(int fd) override {
    steps.push_back("sync " + nameOf_[fd]);
    if (nameOf_[fd] == failSyncOf) {
      errno = EIO;
      return -1;
    }
    return FileSystem::SyncFile(fd);
  }
  int Replace(const std::string& temp, const std::string& path) override {
    steps.push_back("replace " + fs::path(path).filename().string());
    return FileSystem::Replace(temp, path);
  }
  int SyncFolder(const std::string& folder) override {
    steps.push_back("sync folder " + fs::path(folder).filename().string());
    return FileSystem::SyncFolder(folder);
  }

 private:
  std::map<int, std::string> nameOf_;
};

std::vector<engine::FileWrite> Batch(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<engine::FileWrite> batch;
  for (const auto& [path, bytes] : files) {
    engine::FileWrite& file = batch.emplace_back();
    file.path = path;
    file.bytes = bytes;
  }
  return batch;
}

// A save's files wait for the disk together: no flush before every file is written, no rename before
// every file is flushed, so the file system can commit them at once.
TEST(FileSystemWriteAll, WritesEveryFileThenFlushesEachThenRenamesEach) {
  cqtest::TempDir dir;
  fs::create_directory(dir.path() + "/other");
  Write(dir.path() + "/a", "old a");
  StepLog files;
  auto batch = Batch({{dir.path() + "/a", "new a"}, {dir.path() + "/b", "new b"}, {dir.path() + "/other/c", "c"}});
  files.WriteAtomicAll(batch, true);
  // Then each folder once, after every rename in it, so that the new names outlive a power cut.
  const std::string top = "sync folder " + fs::path(dir.path()).filename().string();
  EXPECT_EQ(files.steps, (std::vector<std::string>{"create a", "write a", "create b", "write b", "create c",
                                                    "write c", "sync a", "sync b", "sync c", "replace a",
                                                    "replace b", "replace c", top, "sync folder other"}));
  for (const auto& file : batch) EXPECT_TRUE(file.written) << file.path << ": " << file.error;
  EXPECT_EQ(Read(dir.path() + "/a"), "new a");
  EXPECT_EQ(Read(dir.path() + "/b"), "new b");
  EXPECT_EQ(Read(dir.path() + "/other/c"), "c");
  // The old a is gone with the temporary names.
  EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"a", "b", "other"}));
  EXPECT_EQ(cqtest::FileNames(dir.path() + "/other"), (std::set<std::string>{"c"}));

  // Without durable writes nothing is flushed.
  files.steps.clear();
  auto again = Batch({{dir.path() + "/a", "a again"}});
  files.WriteAtomicAll(again, false);
  EXPECT_EQ(files.steps, (std::vector<std::string>{"create a", "write a", "replace a"}));
  EXPECT_EQ(Read(dir.path() + "/a"), "a again");
}

TEST(FileSystemWriteAll, AFileThatFailsKeepsItsOldFileAndTheOthersGoOn) {
  cqtest::TempDir dir;
  for (const char* name : {"a", "b", "c"}) Write(dir.path() + "/" + name, std::string("old ") + name);
  StepLog files;
  files.failSyncOf = "b";
  auto batch = Batch({{dir.path() + "/a", "new a"}, {dir.path() + "/b", "new b"}, {dir.path() + "/c", "new c"}});
  files.WriteAtomicAll(batch, true);
  EXPECT_TRUE(batch[0].written);
  EXPECT_FALSE(batch[1].written);
  EXPECT_EQ(batch[1].error, "cannot flush the temporary file: Input/output error");
  EXPECT_TRUE(batch[2].written);
  EXPECT_EQ(Read(dir.path() + "/a"), "new a");
  EXPECT_EQ(Read(dir.path() + "/b"), "old b");
  EXPECT_EQ(Read(dir.path() + "/c"), "new c");
  EXPECT_EQ(std::count(files.steps.begin(), files.steps.end(), "replace b"), 0);
  EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"a", "b", "c"}));
}

int OpenHandles() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) count += entry.is_symlink() ? 1 : 0;
  return count;
}

// The files a durable write puts out of their paths are closed on another thread: many saves in a row
// never hold more handles than the closer allows, and none is left once the file layer ends.
TEST(FileSystemWriteAll, OldFilesAreReleasedAndHandlesStayBounded) {
  cqtest::TempDir dir;
  const int before = OpenHandles();
  int most = 0;
  {
    engine::FileSystem files;
    for (int save = 0; save < 40; ++save) {
      std::vector<std::pair<std::string, std::string>> thirteen;
      for (int i = 0; i < 13; ++i)
        thirteen.emplace_back(dir.path() + "/f" + std::to_string(i), std::to_string(save));
      auto batch = Batch(thirteen);
      files.WriteAtomicAll(batch, true);
      for (const auto& file : batch) ASSERT_TRUE(file.written) << file.error;
      most = std::max(most, OpenHandles() - before);
    }
    EXPECT_EQ(Read(dir.path() + "/f12"), "39");
  }
  EXPECT_LE(most, static_cast<int>(engine::DeferredClose::kMaxPending) + 1);
  EXPECT_EQ(OpenHandles(), before);
  EXPECT_EQ(cqtest::FileNames(dir.path()).size(), 13u);
}

namespace {

// File times come from a clock that may step only every few milliseconds: waits out one step, so that
// what is done next gets a time of its own.
void NextClockStep() {
  timespec step{};
  clock_getres(CLOCK_REALTIME_COARSE, &step);
  const timespec pause{0, std::min<long>(step.tv_nsec + 1000000, 999999999)};
  nanosleep(&pause, nullptr);
}

timespec ModifiedTime(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}

void PutModifiedTime(const std::string& path, const timespec& modified) {
  const timespec times[2] = {{0, UTIME_OMIT}, modified};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Another program writes other bytes of the same size into the file itself and gives it its old time back.
void RewriteInPlaceKeepingTime(const std::string& path, engine::FileSystem&) {
  const timespec modified = ModifiedTime(path);
  NextClockStep();
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "SAME", 4, 0), 4);
  ::close(fd);
  PutModifiedTime(path, modified);
}

// Another program removes the file and makes it anew (a restore), with the same size and time; the new
// file is given the inode the old one had, which a file system does with the inode it has just freed.
void RecreateOnTheSameInodeKeepingTime(const std::string& path, engine::FileSystem&) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  NextClockStep();
  for (int attempt = 0; attempt < 20; ++attempt) {
    fs::remove(path);
    Write(path, "SAME");
    PutModifiedTime(path, before.st_mtim);
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    if (now.st_ino == before.st_ino) return;
  }
  // A file system that never gives an inode again: the new file is another file, which is written too.
  std::cerr << "note: the new file did not get the old file's inode\n";
}

// Each part of a file's identity tells two states of it apart on its own; what a read changes does not.
TEST(FileIdentity, EachPartAloneTellsTwoStatesApart) {
  struct stat base {};
  base.st_dev = 2049;
  base.st_ino = 131;
  base.st_size = 4;
  base.st_mtim = {1700000000, 5};
  base.st_ctim = {1700000000, 7};
  base.st_atim = {1700000000, 9};
  struct Case {
    const char* what;
    void (*change)(struct stat&);
    bool same;
  };
  const Case cases[] = {
      {"another device", [](struct stat& st) { st.st_dev += 1; }, false},
      {"another inode", [](struct stat& st) { st.st_ino += 1; }, false},
      {"the size alone", [](struct stat& st) { st.st_size += 1; }, false},
      {"the modification time alone", [](struct stat& st) { st.st_mtim.tv_nsec += 1; }, false},
      {"the change time's nanoseconds alone", [](struct stat& st) { st.st_ctim.tv_nsec += 1; }, false},
      {"the change time's seconds alone", [](struct stat& st) { st.st_ctim.tv_sec += 1; }, false},
      {"read since (its access time)", [](struct stat& st) { st.st_atim.tv_sec += 60; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat other = base;
    c.change(other);
    EXPECT_EQ(engine::IdentityOf(other) == engine::IdentityOf(base), c.same);
  }
}

// A write of the bytes a file already holds is left out, as long as the file is the one the game
// last read or wrote there; anything that may have changed it since makes the write happen.
TEST(FileSystemWriteAll, BytesTheFileAlreadyHoldsAreNotWrittenAgain) {
  struct Case {
    const char* what;
    // What happens between the first write of "same" (or the read of a file holding it) and the second.
    void (*between)(const std::string& path, engine::FileSystem& files);
    bool durableFirst;
    bool written;  // whether the second write writes
  };
  const Case cases[] = {
      {"nothing", [](const std::string&, engine::FileSystem&) {}, true, false},
      {"the game read it back", [](const std::string& p, engine::FileSystem& f) { f.ReadRegularFile(p, 100); }, true, false},
      {"rewritten by someone else", [](const std::string& p, engine::FileSystem&) { Write(p, "else"); }, true, true},
      {"the same bytes, another file", [](const std::string& p, engine::FileSystem&) {
         Write(p + ".other", "same");
         fs::rename(p + ".other", p);
       }, true, true},
      {"touched", [](const std::string& p, engine::FileSystem&) {
         const timespec times[2] = {{0, UTIME_NOW}, {12345, 0}};
         utimensat(AT_FDCWD, p.c_str(), times, 0);
       }, true, true},
      {"removed", [](const std::string& p, engine::FileSystem&) { fs::remove(p); }, true, true},
      {"rewritten in place, the same size, its time put back", RewriteInPlaceKeepingTime, true, true},
      {"removed and made anew on its inode, its time put back", RecreateOnTheSameInodeKeepingTime, true, true},
      {"written without flushes, now with", [](const std::string&, engine::FileSystem&) {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cqtest::TempDir dir;
    const std::string path = dir.path() + "/a";
    StepLog files;
    auto first = Batch({{path, "same"}});
    files.WriteAtomicAll(first, c.durableFirst);
    c.between(path, files);
    files.steps.clear();
    auto second = Batch({{path, "same"}, {dir.path() + "/b", "new b"}});
    files.WriteAtomicAll(second, true);
    EXPECT_TRUE(second[0].written) << second[0].error;
    EXPECT_TRUE(second[1].written) << second[1].error;
    const bool wroteA = std::find(files.steps.begin(), files.steps.end(), "create a") != files.steps.end();
    EXPECT_EQ(wroteA, c.written);
    EXPECT_EQ(Read(path), "same");
  }

  // A file found there, never read by the game, is written; once read, holding other bytes, too.
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/a";
  Write(path, "same");
  StepLog files;
  auto write = Batch({{path, "same"}});
  files.WriteAtomicAll(write, true);
  EXPECT_EQ(files.steps.front(), "create a");
  Write(path, "older");
  files.ReadRegularFile(path, 100);
  files.steps.clear();
  write = Batch({{path, "same"}});
  files.WriteAtomicAll(write, true);
  EXPECT_EQ(files.steps.front(), "create a");
}

}  // namespace
