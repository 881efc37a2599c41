// The save path under the file layer's faults, one step at a time: the files
// already on disk stay readable and whole, one clear line is logged for the
// saving moment, play goes on, and the next saving moment that succeeds
// writes every record.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "save_test_support.h"
#include "support/engine_fixture.h"

namespace {

using namespace records_test;

enum class Step { None, CreateFolder, CreateTemporary, Write, Sync, Replace };

// The real file layer, with one step failing as the test says.
class FaultyFiles : public engine::FileSystem {
 public:
  Step step = Step::None;
  int error = 0;         // errno of the failing call
  std::string onlyFile;  // empty: every file fails at the step; otherwise only this one
  size_t failAfter = 0;  // Write: bytes of each file that go before it fails (a disk filling up)
  size_t shortWrites = 0;  // when set, every write takes at most this many bytes

  bool CreateDirectories(const std::string& path) override {
    if (step == Step::CreateFolder) {
      errno = error;
      return false;
    }
    return FileSystem::CreateDirectories(path);
  }

 protected:
  // A file's steps follow its temporary file's creation: its name and handle tell which file a step is for.
  int CreateTemporary(const std::string& temp) override {
    current_ = temp.substr(0, temp.rfind(".tmp-"));
    written_ = 0;
    if (Fails(Step::CreateTemporary)) return -1;
    const int fd = FileSystem::CreateTemporary(temp);
    if (fd >= 0) fileOf_[fd] = current_;
    return fd;
  }
  long WriteSome(int fd, const char* data, size_t size) override {
    if (shortWrites) size = std::min(size, shortWrites);
    if (step == Step::Write && Hits()) {
      if (written_ >= failAfter) return Fails(Step::Write) ? -1 : 0;
      size = std::min(size, failAfter - written_);
    }
    const long n = FileSystem::WriteSome(fd, data, size);
    if (n > 0) written_ += static_cast<size_t>(n);
    return n;
  }
  int SyncFile(int fd) override {
    current_ = fileOf_[fd];
    return Fails(Step::Sync) ? -1 : FileSystem::SyncFile(fd);
  }
  int Replace(const std::string& temp, const std::string& path) override {
    current_ = path;
    return Fails(Step::Replace) ? -1 : FileSystem::Replace(temp, path);
  }

 private:
  bool Hits() const {
    return onlyFile.empty() || (current_.size() > onlyFile.size() &&
                                current_.compare(current_.size() - onlyFile.size() - 1, std::string::npos,
                                                 "/" + onlyFile) == 0);
  }
  bool Fails(Step at) {
    if (step != at || !Hits()) return false;
    errno = error;
    return true;
  }
  std::string current_;
  size_t written_ = 0;
  std::map<int, std::string> fileOf_;  // the path each open temporary file is for
};

// Whether the file holds exactly the record (read whole, through the game's own reader).
bool Holds(const std::string& path, const GameRecords& r, const std::string& file) {
  if (file == "gamedata.txt") return ReadRecord<GameData>(path) == r.gameData;
  if (file == "categorydata.txt") return ReadRecord<CategoryData>(path) == r.categoryData;
  const int i = std::stoi(file.substr(std::strlen("questiondata")));
  return ReadRecord<QuestionData>(path) == r.questionData[i];
}

TEST(SaveFaults, EachStepFailingKeepsTheFilesOnDiskWholeAndTheNextSaveWritesAll) {
  struct Case {
    const char* name;
    Step step;
    int error;
    const char* onlyFile;  // "": every file
    size_t failAfter;
    size_t shortWrites;
    const char* logged;  // "": nothing is logged
  };
  const Case cases[] = {
      {"creating the temporary files", Step::CreateTemporary, EACCES, "", 0, 0,
       "cannot create a temporary file: Permission denied"},
      {"creating one temporary file", Step::CreateTemporary, EMFILE, "categorydata.txt", 0, 0,
       "cannot create a temporary file: Too many open files"},
      {"short writes", Step::None, 0, "", 0, 7, ""},
      {"a failed write", Step::Write, EIO, "", 0, 0, "cannot write the temporary file: Input/output error"},
      {"a full disk", Step::Write, ENOSPC, "", 40, 0, "cannot write the temporary file: No space left on device"},
      {"the disk filling up in the last file", Step::Write, ENOSPC, "questiondata10.txt", 40, 3,
       "cannot write the temporary file: No space left on device"},
      {"the flush to disk", Step::Sync, EIO, "", 0, 0, "cannot flush the temporary file: Input/output error"},
      {"the rename or swap", Step::Replace, EIO, "", 0, 0, "cannot replace the file: Input/output error"},
      {"the rename of one file", Step::Replace, EXDEV, "gamedata.txt", 0, 0,
       "cannot replace the file: Invalid cross-device link"},
      {"creating the save folder", Step::CreateFolder, EACCES, "", 0, 0, "Cannot create the save folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path saves = fs::path(dir.path()) / "game_data" / "game_saves";
    GameRecords recs, reset;
    FillStarting(recs);
    FillStarting(reset);
    GameRun run(dir.path(), recs);
    run.Frames(1);  // the reset copy
    recs.gameData.currentStars = 1;
    run.LoseFocus();
    std::map<std::string, std::string> onDisk;  // every file of both folders, as the fault finds them
    for (const auto& folder : {"game_data", "reset_data"})
      for (const auto& file : SaveFileNames()) {
        const std::string path = SavePath(dir.path(), folder, file);
        onDisk[path] = ReadBytes(path);
      }

    // Every record changes.
    recs.gameData.currentStars = 2;
    recs.categoryData.categories[3].hasBought = true;
    for (auto& q : recs.questionData) q.questions[0].questionPoint = 2;
    if (c.step == Step::CreateFolder) fs::remove_all(fs::path(dir.path()) / "game_data");

    FaultyFiles faulty;
    faulty.step = c.step;
    faulty.error = c.error;
    faulty.onlyFile = c.onlyFile;
    faulty.failAfter = c.failAfter;
    faulty.shortWrites = c.shortWrites;
    run.engine().SetFileSystem(&faulty);
    run.LoseFocus();
    run.Frames(2);  // play goes on

    if (c.step == Step::CreateFolder) {
      EXPECT_FALSE(fs::exists(saves));
    } else {
      EXPECT_EQ(cqtest::FileNames(saves.string()).size(), SaveFileNames().size());  // no temporary file is left behind
      for (const auto& file : SaveFileNames()) {
        SCOPED_TRACE(file);
        const std::string path = (saves / file).string();
        const bool failed = c.step != Step::None && (std::string(c.onlyFile).empty() || file == c.onlyFile);
        if (failed)
          EXPECT_EQ(ReadBytes(path), onDisk[path]);
        else
          EXPECT_TRUE(Holds(path, recs, file));
      }
    }
    for (const auto& file : SaveFileNames()) {
      const std::string path = SavePath(dir.path(), "reset_data", file);
      EXPECT_EQ(ReadBytes(path), onDisk[path]) << file;
      EXPECT_TRUE(Holds(path, reset, file)) << file;
    }
    if (*c.logged) {
      ASSERT_EQ(run.errors.size(), 1u) << testing::PrintToString(run.errors);
      EXPECT_NE(run.errors[0].find(c.logged), std::string::npos) << run.errors[0];
      if (*c.onlyFile) {
        EXPECT_NE(run.errors[0].find((saves / c.onlyFile).string()), std::string::npos) << run.errors[0];
      }
    } else {
      EXPECT_TRUE(run.errors.empty()) << testing::PrintToString(run.errors);
    }

    // The fault goes; the next saving moment writes everything, and the next start loads it.
    faulty.step = Step::None;
    run.engine().Pause(true);
    for (const auto& file : SaveFileNames()) EXPECT_TRUE(Holds((saves / file).string(), recs, file)) << file;
    EXPECT_EQ(run.errors.size(), *c.logged ? 1u : 0u);
    run.End();
    run.engine().SetFileSystem(nullptr);
    GameRecords next;
    FillStarting(next);
    GameRun again(dir.path(), next);
    EXPECT_EQ(next.gameData, recs.gameData);
    EXPECT_EQ(next.categoryData, recs.categoryData);
    EXPECT_EQ(next.questionData, recs.questionData);
    EXPECT_TRUE(again.errors.empty()) << testing::PrintToString(again.errors);
  }
}

}  // namespace
