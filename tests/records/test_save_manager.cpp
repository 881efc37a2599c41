// The save manager over whole runs of the game: which files exist after which
// moment, what a later start loads, the reset copy, and what happens when the
// files or folders are damaged or can't be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <span>

#include "save_test_support.h"
#include "support/fat_stick_files.h"

namespace {

using namespace records_test;

const std::set<std::string> kAllFiles = {
    "gamedata.txt",       "categorydata.txt",   "questiondata0.txt", "questiondata1.txt", "questiondata2.txt",
    "questiondata3.txt",  "questiondata4.txt",  "questiondata5.txt", "questiondata6.txt", "questiondata7.txt",
    "questiondata8.txt",  "questiondata9.txt",  "questiondata10.txt"};

// Writes the records as save files into <folder>/game_saves, as an earlier run would have.
void WriteSaves(const std::string& dataDir, const std::string& folder, const GameRecords& r, size_t questionFiles) {
  using records::EncodeStringStream;
  using records::ToJson;
  WriteBytes(SavePath(dataDir, folder, "gamedata.txt"), EncodeStringStream(ToJson(r.gameData)));
  WriteBytes(SavePath(dataDir, folder, "categorydata.txt"), EncodeStringStream(ToJson(r.categoryData)));
  for (size_t i = 0; i < questionFiles; ++i)
    WriteBytes(SavePath(dataDir, folder, "questiondata" + std::to_string(i) + ".txt"),
               EncodeStringStream(ToJson(r.questionData[i])));
}

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class SaveManagerRuns : public ::testing::Test {
 protected:
  std::string Path(const std::string& folder, const std::string& file) const {
    return SavePath(dir.path(), folder, file);
  }
  TempDir dir;
};

TEST_F(SaveManagerRuns, FreshInstallFirstStartFirstFocusLossAndSecondStart) {
  GameRecords recs;
  FillStarting(recs);
  {
    GameRun run(dir.path(), recs);
    // Becoming active prepares the folders but finds nothing to load.
    EXPECT_TRUE(fs::is_directory(fs::path(dir.path()) / "game_data" / "game_saves"));
    EXPECT_TRUE(FilesIn(fs::path(dir.path()) / "game_data" / "game_saves").empty());
    EXPECT_TRUE(run.manager->IsThereSaveFile());

    run.Frames(1);  // the first run writes the reset copy
    EXPECT_EQ(FilesIn(fs::path(dir.path()) / "reset_data" / "game_saves"), kAllFiles);
    const auto reset = ReadRecord<GameData>(Path("reset_data", "gamedata.txt"));
    ASSERT_TRUE(reset);
    EXPECT_FALSE(reset->savedReset);
    EXPECT_TRUE(recs.gameData.savedReset);
    EXPECT_TRUE(FilesIn(fs::path(dir.path()) / "game_data" / "game_saves").empty());

    recs.gameData.currentStars = 5;
    recs.questionData[10].questions[1].questionPoint = 2;
    run.LoseFocus();
    EXPECT_EQ(FilesIn(fs::path(dir.path()) / "game_data" / "game_saves"), kAllFiles);
    const auto saved = ReadRecord<GameData>(Path("game_data", "gamedata.txt"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->savedReset);
    EXPECT_EQ(saved->currentStars, 5);
    EXPECT_TRUE(run.errors.empty());
  }

  const std::string resetBytes = ReadBytes(Path("reset_data", "gamedata.txt"));
  GameRecords second;
  FillStarting(second);
  GameRun run(dir.path(), second);
  EXPECT_EQ(second.gameData.currentStars, 5);
  EXPECT_TRUE(second.gameData.savedReset);
  EXPECT_EQ(second.questionData[10].questions[1].questionPoint, 2);
  run.Frames(2);
  EXPECT_EQ(ReadBytes(Path("reset_data", "gamedata.txt")), resetBytes);  // the reset copy is written once
  EXPECT_TRUE(run.errors.empty());
}

TEST_F(SaveManagerRuns, RunEndingBeforeAnySavingMomentWritesTheResetCopyAgainNextTime) {
  TempDir killed;
  {
    GameRecords recs;
    FillStarting(recs);
    GameRun run(dir.path(), recs);
    run.Frames(1);
    // The process dies here: what is on disk now is all the next start finds.
    fs::copy(dir.path(), killed.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  EXPECT_FALSE(fs::exists(SavePath(killed.path(), "game_data", "gamedata.txt")));

  GameRecords recs;
  FillStarting(recs);
  recs.gameData.goldKey = 3;  // the starting data changed in between, so a rewrite shows
  GameRun run(killed.path(), recs);
  EXPECT_FALSE(recs.gameData.savedReset);
  run.Frames(1);
  const auto reset = ReadRecord<GameData>(SavePath(killed.path(), "reset_data", "gamedata.txt"));
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->goldKey, 3);
  EXPECT_FALSE(reset->savedReset);
}

TEST_F(SaveManagerRuns, OnlyTheQuestionFilesOnDiskLoadAndTheNextSaveWritesAll) {
  GameRecords played;
  FillPlayed(played);
  WriteSaves(dir.path(), "game_data", played, 5);
  // A file past the list's length is neither read nor touched.
  const std::string stray = "not a save file";
  WriteBytes(Path("game_data", "questiondata11.txt"), stray);

  GameRecords recs;
  FillStarting(recs);
  GameRecords starting;
  FillStarting(starting);
  GameRun run(dir.path(), recs);
  for (int i = 0; i < records::kCategoryCount; ++i)
    EXPECT_EQ(recs.questionData[i], i < 5 ? played.questionData[i] : starting.questionData[i]) << i;
  run.LoseFocus();
  std::set<std::string> expected = kAllFiles;
  expected.insert("questiondata11.txt");
  EXPECT_EQ(FilesIn(fs::path(dir.path()) / "game_data" / "game_saves"), expected);
  EXPECT_EQ(ReadRecord<QuestionData>(Path("game_data", "questiondata8.txt")), starting.questionData[8]);
  EXPECT_EQ(ReadBytes(Path("game_data", "questiondata11.txt")), stray);
  EXPECT_TRUE(run.errors.empty());
}

TEST_F(SaveManagerRuns, InactiveManagerNeitherLoadsNorSavesButStillMarksAndLoadsTheResetCopy) {
  GameRecords played, reset;
  FillPlayed(played);
  FillStarting(reset);
  reset.gameData.hintInfo = 9;
  WriteSaves(dir.path(), "game_data", played, 11);
  WriteSaves(dir.path(), "reset_data", reset, 11);
  const std::string savedBytes = ReadBytes(Path("game_data", "gamedata.txt"));

  GameRecords recs;
  FillStarting(recs);
  GameRun run(dir.path(), recs, /*usesSaveFolder=*/false);
  EXPECT_EQ(recs.gameData.currentStars, 0);  // nothing loaded
  run.Frames(1);
  EXPECT_TRUE(recs.gameData.savedReset);
  recs.gameData.goldKey = 8;
  run.LoseFocus();
  run.engine().Pause(true);
  EXPECT_EQ(ReadBytes(Path("game_data", "gamedata.txt")), savedBytes);

  run.manager->LoadReset();
  EXPECT_EQ(recs.gameData.hintInfo, 9);
  EXPECT_EQ(recs.gameData.goldKey, 0);
  EXPECT_TRUE(recs.gameData.savedReset);
  EXPECT_EQ(ReadBytes(Path("game_data", "gamedata.txt")), savedBytes);
  run.Frames(1);  // the scene restarts with a new manager
  EXPECT_EQ(run.sceneLoads, 2);
  EXPECT_EQ(records::SaveManager::Instance, run.manager);
}

TEST_F(SaveManagerRuns, LoadResetBringsBackTheFirstStateSavesItAndRestartsTheScene) {
  GameRecords recs;
  FillStarting(recs);
  GameRecords starting;
  FillStarting(starting);
  GameRun run(dir.path(), recs);
  run.Frames(1);
  recs.gameData.currentStars = 40;
  recs.categoryData.categories[7].hasBought = true;
  recs.questionData[3].questions[0].isAdWatched = true;
  run.LoseFocus();

  run.manager->LoadReset();
  EXPECT_EQ(recs.gameData.currentStars, 0);
  EXPECT_TRUE(recs.gameData.savedReset);
  EXPECT_EQ(recs.categoryData, starting.categoryData);
  EXPECT_EQ(recs.questionData[3], starting.questionData[3]);
  EXPECT_EQ(run.manager->saveFolder, "game_data");

  const auto saved = ReadRecord<GameData>(Path("game_data", "gamedata.txt"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->currentStars, 0);
  EXPECT_TRUE(saved->savedReset);
  EXPECT_EQ(ReadRecord<CategoryData>(Path("game_data", "categorydata.txt")), starting.categoryData);
  const auto resetCopy = ReadRecord<GameData>(Path("reset_data", "gamedata.txt"));
  ASSERT_TRUE(resetCopy);
  EXPECT_FALSE(resetCopy->savedReset);

  run.Frames(1);
  EXPECT_EQ(run.sceneLoads, 2);
  EXPECT_EQ(records::SaveManager::Instance, run.manager);
  EXPECT_EQ(recs.gameData.currentStars, 0);
  EXPECT_TRUE(run.errors.empty());
}

TEST_F(SaveManagerRuns, IsThereSaveFileTestsOnlyTheFolder) {
  GameRecords recs;
  FillStarting(recs);
  GameRun run(dir.path(), recs, /*usesSaveFolder=*/false);
  EXPECT_FALSE(run.manager->IsThereSaveFile());
  fs::create_directory(fs::path(dir.path()) / "game_data");
  EXPECT_TRUE(run.manager->IsThereSaveFile());
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "game_data" / "game_saves"));
}

// A data folder on a FAT or exFAT stick through FUSE: no second names (link EPERM), no permission changes
// (fchmod ENOSYS). A damaged file is still kept, as a copy of its bytes, and then replaced by the next save.
TEST_F(SaveManagerRuns, DamagedFileOnAFileSystemWithoutLinksIsKeptAndThenReplaced) {
  cqtest::FatStickFiles files;
  GameRecords played;
  FillPlayed(played);
  TempDir data;
  WriteSaves(data.path(), "game_data", played, 11);
  const std::string damaged = SavePath(data.path(), "game_data", "questiondata4.txt");
  WriteBytes(damaged, "not a save");
  GameRecords recs;
  FillStarting(recs);
  {
    GameRun run(data.path(), recs, true, &files);
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("kept as " + damaged + ".damaged"), std::string::npos) << run.errors[0];
    run.Frames(1);
    run.LoseFocus();
    EXPECT_EQ(run.errors.size(), 1u) << run.errors.back();
  }
  EXPECT_EQ(ReadBytes(damaged + ".damaged"), "not a save");
  EXPECT_EQ(ReadRecord<QuestionData>(damaged), recs.questionData[4]) << "the damaged file is replaced";
}

// Each kind of damaged file, over the start that finds it and the save after:
// its record keeps what it had, an error names the file and the copy kept of
// it, every other record loads, and a damaged player file still counts as a
// player who has played (no reset copy is taken from what is in memory).
TEST_F(SaveManagerRuns, DamagedFileIsKeptBesideItselfAndCostsOnlyItsOwnRecord) {
  GameRecords played;
  FillPlayed(played);
  played.gameData.goldKey = 3;
  const std::string good = records::EncodeStringStream(records::ToJson(played.gameData));
  const std::string json = records::ToJson(played.gameData);
  auto with = [&](size_t at, char byte) {
    std::string s = good;
    s[at] = byte;
    return s;
  };
  // The player's file with one value changed by hand.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string s = json;
    s.replace(s.find(from), from.size(), to);
    return records::EncodeStringStream(s);
  };
  using records::EncodeStringStream;
  struct Case {
    const char* name;
    const char* file;
    std::optional<std::string> bytes;  // nullopt: the file is missing
    bool olderCopy;                    // a copy of an earlier damage is there already
    // After the next save:
    int goldKey;              // the player's gold keys on disk
    bool resetCopyWritten;    // reset_data holds a copy of the records
    bool copyKept;            // <file>.damaged holds the damaged bytes
  };
  const Case cases[] = {
      {"truncated", "gamedata.txt", good.substr(0, good.size() / 2), false, 0, false, true},
      {"empty", "gamedata.txt", "", false, 0, false, true},
      {"wrong header", "gamedata.txt", with(0, '\x02'), false, 0, false, true},
      {"length past the end", "gamedata.txt", with(22, '\x7F'), false, 0, false, true},
      {"not JSON", "gamedata.txt", EncodeStringStream("currentStars=5"), false, 0, false, true},
      {"decimal for a whole number", "gamedata.txt", edited("\"currentStars\":17", "\"currentStars\":7.0"), false, 0,
       false, true},
      {"number for a flag", "gamedata.txt", edited("\"isNoob\":false", "\"isNoob\":0"), false, 0, false, true},
      {"null for a text", "gamedata.txt", edited("\"userId\":\"0f8fad5b-d9cb-469f-a165-70867728950e\"", "\"userId\":null"),
       false, 0, false, true},
      {"whole number out of range", "gamedata.txt", edited("\"goldKey\":3", "\"goldKey\":-3000000000"), false, 0, false,
       true},
      {"no silver keys make a gold key", "gamedata.txt", edited("\"maxSilverKey\":10", "\"maxSilverKey\":0"), false, 0,
       false, true},
      {"negative silver keys make a gold key", "gamedata.txt", edited("\"maxSilverKey\":10", "\"maxSilverKey\":-5"), false,
       0, false, true},
      {"newest damage wins", "gamedata.txt", EncodeStringStream("{\"goldKey\":"), true, 0, false, true},
      {"wrong record type", "categorydata.txt", with(17, '\x05'), false, 3, false, true},
      {"not a JSON object", "categorydata.txt", EncodeStringStream(R"(["categories"])"), true, 3, false, true},
      {"invalid UTF-8", "questiondata2.txt", EncodeStringStream("{\"questions\":[{\"questionInfo\":\"\xFF\"}]}"), false, 3,
       false, true},
      {"five entries for six", "questiondata7.txt",
       EncodeStringStream(R"({"questions":[{"questionPoint":3,"correctAnswerID":[1,0,1,0,1]}]})"), false, 3, false, true},
      // A missing player file is a first start, as without damage: the reset copy is written.
      {"missing", "gamedata.txt", std::nullopt, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    WriteSaves(data.path(), "game_data", played, 11);
    const std::string damaged = SavePath(data.path(), "game_data", c.file);
    const std::string copy = damaged + ".damaged";
    if (c.bytes)
      WriteBytes(damaged, *c.bytes);
    else
      fs::remove(damaged);
    if (c.olderCopy) WriteBytes(copy, "an earlier damage");

    GameRecords recs, starting;
    FillStarting(recs);
    FillStarting(starting);
    {
      GameRun run(data.path(), recs);
      const std::string file = c.file;
      const bool gameDamaged = file == "gamedata.txt";
      GameData expectedGame = gameDamaged ? starting.gameData : played.gameData;
      if (gameDamaged && c.bytes) expectedGame.savedReset = true;  // the player has played before
      EXPECT_EQ(recs.gameData, expectedGame);
      EXPECT_EQ(recs.categoryData, file == "categorydata.txt" ? starting.categoryData : played.categoryData);
      for (int i = 0; i < records::kCategoryCount; ++i) {
        const bool isDamaged = file == "questiondata" + std::to_string(i) + ".txt";
        EXPECT_EQ(recs.questionData[i], isDamaged ? starting.questionData[i] : played.questionData[i]) << i;
      }
      if (c.copyKept) {
        ASSERT_EQ(run.errors.size(), 1u);
        EXPECT_NE(run.errors[0].find("Damaged save file " + damaged), std::string::npos) << run.errors[0];
        EXPECT_NE(run.errors[0].find("kept as " + copy), std::string::npos) << run.errors[0];
      } else {
        EXPECT_TRUE(run.errors.empty());
      }
      run.Frames(1);
      run.LoseFocus();
    }

    // What the player still has, and what is kept of the damaged file.
    const auto game = ReadRecord<GameData>(SavePath(data.path(), "game_data", "gamedata.txt"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->goldKey, c.goldKey);
    EXPECT_TRUE(game->savedReset);
    EXPECT_EQ(ReadRecord<CategoryData>(SavePath(data.path(), "game_data", "categorydata.txt")),
              std::string(c.file) == "categorydata.txt" ? starting.categoryData : played.categoryData);
    EXPECT_EQ(ReadRecord<QuestionData>(SavePath(data.path(), "game_data", "questiondata5.txt")), played.questionData[5]);
    EXPECT_EQ(fs::exists(fs::path(data.path()) / "reset_data" / "game_saves" / "gamedata.txt"), c.resetCopyWritten);
    if (c.resetCopyWritten) {
      EXPECT_FALSE(ReadRecord<GameData>(SavePath(data.path(), "reset_data", "gamedata.txt"))->savedReset);
    }
    if (c.copyKept) {
      EXPECT_EQ(ReadBytes(copy), *c.bytes);
    } else {
      EXPECT_FALSE(fs::exists(copy));
    }
    std::set<std::string> files = kAllFiles;
    if (c.copyKept) files.insert(std::string(c.file) + ".damaged");
    EXPECT_EQ(FilesIn(fs::path(data.path()) / "game_data" / "game_saves"), files);

    // The next start loads what that save wrote, and leaves the copy alone.
    GameRecords again;
    FillStarting(again);
    GameRun next(data.path(), again);
    EXPECT_TRUE(next.errors.empty()) << next.errors.front();
    EXPECT_EQ(again.gameData.goldKey, c.goldKey);
    if (c.copyKept) {
      EXPECT_EQ(ReadBytes(copy), *c.bytes);
    }
  }
}

// What a new user may find in a save folder: something other than a file the
// game wrote stands at a save file's name. Nothing of it is read (a pipe
// would hang the start, /dev/zero fill the memory) and it is logged for what
// it is. What could not be read is unknown, and may be all that is left of
// the player's progress: no saving moment of the run replaces it (each says
// so in one line) while the other files are saved as usual. A regular file
// too large to read is kept beside itself, and the next save puts a file in
// its place, never writing through a link.
TEST_F(SaveManagerRuns, WhateverIsNotASaveFileIsLoggedForWhatItIsAndNotReplacedUnlessKept) {
  struct Case {
    const char* name;
    const char* file;
    void (*plant)(const std::string& path);
    const char* logged;  // why the file is not read; nullptr: it loads
    bool replaced;       // the next save puts a file in its place
  };
  const Case cases[] = {
      {"named pipe", "gamedata.txt", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "it is a named pipe, not a file", false},
      {"link to /dev/zero", "gamedata.txt", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "it is a link to a device, not a file", false},
      {"larger than the limit", "questiondata4.txt",
       [](const std::string& p) {
         WriteBytes(p, "");
         fs::resize_file(p, records::SaveManager::kMaxFileBytes + 1);
       },
       "it is larger than 16777216 bytes", true},
      {"folder", "categorydata.txt", [](const std::string& p) { fs::create_directories(p); },
       "it is a folder, not a file", false},
      // The older game wrote through this fixed name; a link planted there must lead nowhere.
      {"link at the older temporary name", "gamedata.txt",
       [](const std::string& p) {
         fs::create_symlink(fs::path(p).parent_path().parent_path().parent_path() / "victim", p + ".tmp");
       },
       nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    const std::string victim = data.path() + "/victim";
    WriteBytes(victim, "not the game's");
    GameRecords played;
    FillPlayed(played);
    WriteSaves(data.path(), "game_data", played, 11);
    const std::string path = SavePath(data.path(), "game_data", c.file);
    if (c.logged) fs::remove(path);  // something else stands in its place
    c.plant(path);
    const fs::file_type planted = fs::symlink_status(path).type();

    GameRecords recs, starting;
    FillStarting(recs);
    FillStarting(starting);
    GameRun run(data.path(), recs);
    const bool gameFile = std::string(c.file) == "gamedata.txt";
    if (c.logged) {
      ASSERT_EQ(run.errors.size(), 1u) << testing::PrintToString(run.errors);
      if (c.replaced)
        EXPECT_EQ(run.errors[0], "<Save Manager> Damaged save file " + path + " (" + c.logged +
                                     "); its record is kept as it was, and the file is kept as " + path + ".damaged");
      else
        EXPECT_EQ(run.errors[0], "<Save Manager> Cannot read save file " + path + " (" + c.logged +
                                     "); its record is kept as it was, and the file is not replaced during this run");
      EXPECT_EQ(recs.gameData.currentStars, gameFile ? 0 : played.gameData.currentStars);
      EXPECT_TRUE(recs.gameData.savedReset);  // the player has played before
      EXPECT_EQ(fs::exists(path + ".damaged"), c.replaced);
    } else {
      EXPECT_TRUE(run.errors.empty()) << testing::PrintToString(run.errors);
      EXPECT_EQ(recs.gameData, played.gameData);
    }
    run.Frames(1);
    recs.gameData.goldKey = 6;
    recs.questionData[5].questions[0].questionPoint = 1;
    run.LoseFocus();
    EXPECT_EQ(ReadBytes(victim), "not the game's");
    // The files that loaded are saved as usual.
    QuestionData expected5 = played.questionData[5];
    expected5.questions[0].questionPoint = 1;
    EXPECT_EQ(ReadRecord<QuestionData>(SavePath(data.path(), "game_data", "questiondata5.txt")), expected5);
    if (!c.replaced) {
      ASSERT_EQ(run.errors.size(), 2u) << testing::PrintToString(run.errors);
      EXPECT_EQ(run.errors[1], "<Save Manager> Not saved, so that what stands there is kept: " + path +
                                   " (it could not be read when it was loaded: " + c.logged + ")");
      EXPECT_EQ(fs::symlink_status(path).type(), planted);
      if (!gameFile) {
        EXPECT_EQ(ReadRecord<GameData>(SavePath(data.path(), "game_data", "gamedata.txt"))->goldKey, 6);
      }
      continue;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    const auto game = ReadRecord<GameData>(SavePath(data.path(), "game_data", "gamedata.txt"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->goldKey, 6);
    EXPECT_EQ(ReadRecord<QuestionData>(SavePath(data.path(), "game_data", "questiondata4.txt")),
              std::string(c.file) == "questiondata4.txt" ? starting.questionData[4] : played.questionData[4]);
  }
}

// Fails the write of one file half-way, as a full disk or a crash would.
class FailingFiles : public engine::FileSystem {
 public:
  std::string failFile;  // the file name whose write breaks off


 protected:
  // Each file's writes follow its temporary file's creation.
  int CreateTemporary(const std::string& temp) override {
    const std::string path = temp.substr(0, temp.rfind(".tmp-"));
    failing_ = !failFile.empty() && path.size() >= failFile.size() &&
               path.compare(path.size() - failFile.size(), failFile.size(), failFile) == 0;
    return FileSystem::CreateTemporary(temp);
  }
  long WriteSome(int fd, const char* data, size_t size) override {
    if (!failing_) return FileSystem::WriteSome(fd, data, size);
    if (!wroteHalf_) {
      wroteHalf_ = true;
      return FileSystem::WriteSome(fd, data, size / 2);
    }
    errno = ENOSPC;
    return -1;
  }

 private:
  bool failing_ = false;
  bool wroteHalf_ = false;
};

TEST_F(SaveManagerRuns, WriteFailingHalfWayKeepsTheOldFileWhole) {
  GameRecords recs;
  FillStarting(recs);
  GameRun run(dir.path(), recs);
  run.Frames(1);
  recs.gameData.currentStars = 11;
  run.LoseFocus();
  const std::string oldBytes = ReadBytes(Path("game_data", "gamedata.txt"));

  FailingFiles failing;
  failing.failFile = "/gamedata.txt";
  run.engine().SetFileSystem(&failing);
  recs.gameData.currentStars = 12;
  recs.categoryData.categories[9].hasBought = true;
  run.LoseFocus();
  EXPECT_EQ(ReadBytes(Path("game_data", "gamedata.txt")), oldBytes);
  EXPECT_EQ(ReadRecord<GameData>(Path("game_data", "gamedata.txt"))->currentStars, 11);
  EXPECT_TRUE(ReadRecord<CategoryData>(Path("game_data", "categorydata.txt"))->categories[9].hasBought);
  EXPECT_EQ(FilesIn(fs::path(dir.path()) / "game_data" / "game_saves"), kAllFiles);  // no temporary left
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find(Path("game_data", "gamedata.txt")), std::string::npos) << run.errors[0];
  run.engine().SetFileSystem(nullptr);
}

TEST_F(SaveManagerRuns, FolderOrFileThatCannotBeWrittenIsLoggedAndPlayGoesOn) {
  {
    // Something that is not a folder stands where the save folder goes.
    TempDir data;
    WriteBytes((fs::path(data.path()) / "game_data").string(), "in the way");
    GameRecords recs;
    FillStarting(recs);
    GameRun run(data.path(), recs);
    run.Frames(1);
    recs.gameData.goldKey = 1;
    run.LoseFocus();
    run.Frames(1);
    const std::string folder = (fs::path(data.path()) / "game_data").string();
    EXPECT_TRUE(Mentions(run.errors, "Cannot create the save folder " + folder));
    EXPECT_EQ(ReadBytes((fs::path(data.path()) / "game_data").string()), "in the way");
    EXPECT_EQ(FilesIn(fs::path(data.path()) / "reset_data" / "game_saves"), kAllFiles);  // the reset copy still goes
  }
  {
    // A folder stands where one file goes: the load found it and nothing replaces it, the others are written.
    TempDir data;
    fs::create_directories(SavePath(data.path(), "game_data", "categorydata.txt"));
    GameRecords recs;
    FillStarting(recs);
    GameRun run(data.path(), recs);
    run.Frames(1);
    run.LoseFocus();
    EXPECT_TRUE(Mentions(run.errors, "Not saved, so that what stands there is kept: " +
                                         SavePath(data.path(), "game_data", "categorydata.txt")));
    EXPECT_TRUE(fs::is_directory(SavePath(data.path(), "game_data", "categorydata.txt")));
    EXPECT_TRUE(ReadRecord<GameData>(SavePath(data.path(), "game_data", "gamedata.txt")));
    EXPECT_TRUE(ReadRecord<QuestionData>(SavePath(data.path(), "game_data", "questiondata10.txt")));
  }
}

TEST_F(SaveManagerRuns, EverySavingMomentWrites) {
  struct Case {
    const char* name;
    void (*moment)(GameRun&);
  };
  const Case cases[] = {
      {"focus lost", [](GameRun& r) { r.LoseFocus(); }},
      {"paused", [](GameRun& r) { r.engine().Pause(true); }},
      {"quit", [](GameRun& r) { r.End(); }},
      {"manager switched off", [](GameRun& r) { r.manager->SetEnabled(false); }},
      {"scene loaded again", [](GameRun& r) {
         r.engine().scene().LoadScene(0);
         r.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    GameRecords recs;
    FillStarting(recs);
    GameRun run(data.path(), recs);
    run.Frames(1);
    recs.gameData.hintCorrect = 6;
    c.moment(run);
    const auto saved = ReadRecord<GameData>(SavePath(data.path(), "game_data", "gamedata.txt"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->hintCorrect, 6);
  }
  // Regaining focus or resuming is not a saving moment.
  TempDir data;
  GameRecords recs;
  FillStarting(recs);
  GameRun run(data.path(), recs);
  run.Frames(1);
  run.engine().Focus(true);
  run.engine().Pause(false);
  EXPECT_FALSE(fs::exists(SavePath(data.path(), "game_data", "gamedata.txt")));
}

}  // namespace

// Counts the batches the file layer is handed.
class BatchCount : public engine::FileSystem {
 public:
  std::vector<size_t> batches;  // files in each
  void WriteAtomicAll(std::span<engine::FileWrite> files, bool durable) override {
    batches.push_back(files.size());
    FileSystem::WriteAtomicAll(files, durable);
  }
};

// Every file of a saving moment goes to the disk in one batch, so the disk is waited for once a save.
TEST_F(SaveManagerRuns, ASavingMomentWritesItsFilesInOneBatch) {
  GameRecords recs;
  FillStarting(recs);
  BatchCount files;
  GameRun run(dir.path(), recs, true, &files);
  run.Frames(1);
  EXPECT_EQ(files.batches, (std::vector<size_t>{kAllFiles.size()}));  // the reset copy
  files.batches.clear();
  recs.gameData.currentStars = 4;
  run.LoseFocus();
  EXPECT_EQ(files.batches, (std::vector<size_t>{kAllFiles.size()}));
  EXPECT_EQ(ReadRecord<GameData>(Path("game_data", "gamedata.txt"))->currentStars, 4);
}

// Names the files an atomic write creates and counts the flushes.
class WrittenNames : public engine::FileSystem {
 public:
  std::set<std::string> created;
  int flushes = 0;
  void Clear() {
    created.clear();
    flushes = 0;
  }

 protected:
  int CreateTemporary(const std::string& temp) override {
    created.insert(fs::path(temp.substr(0, temp.rfind(".tmp-"))).filename().string());
    return FileSystem::CreateTemporary(temp);
  }
  int SyncFile(int fd) override {
    ++flushes;
    return FileSystem::SyncFile(fd);
  }
};

// A saving moment writes only the files whose records changed since they were last written or read;
// with nothing changed it writes and flushes nothing, in this run and in the next.
TEST_F(SaveManagerRuns, ASavingMomentWritesOnlyWhatChanged) {
  GameRecords recs;
  FillStarting(recs);
  {
    WrittenNames files;
    GameRun run(dir.path(), recs, true, &files);
    run.Frames(1);
    run.LoseFocus();  // the first save writes every file
    EXPECT_EQ(files.created, kAllFiles);
    files.Clear();
    run.LoseFocus();
    EXPECT_TRUE(files.created.empty());
    EXPECT_EQ(files.flushes, 0);
    // One played dish: the player record and that cuisine's questions.
    recs.gameData.currentStars += 3;
    recs.questionData[3].questions[1].questionPoint = 3;
    run.LoseFocus();
    EXPECT_EQ(files.created, (std::set<std::string>{"gamedata.txt", "questiondata3.txt"}));
    EXPECT_EQ(files.flushes, 2);
  }
  // The next run knows the files it read: unchanged, they are not written again; changed on disk
  // behind the game's back, a file is written even with the record as it was.
  WrittenNames files;
  GameRun run(dir.path(), recs, true, &files);
  run.Frames(1);
  files.Clear();
  run.LoseFocus();
  EXPECT_TRUE(files.created.empty());
  WriteBytes(Path("game_data", "categorydata.txt"), records::EncodeStringStream(records::ToJson(recs.categoryData)) + " ");
  run.LoseFocus();
  EXPECT_EQ(files.created, (std::set<std::string>{"categorydata.txt"}));
  EXPECT_EQ(ReadBytes(Path("game_data", "categorydata.txt")), records::EncodeStringStream(records::ToJson(recs.categoryData)));
}

// A frame that ends with the records changed is a saving moment of what changed; frames that change nothing
// write nothing. A change that comes within a quarter of a second of the last saved one waits for it, with the
// frames kept coming, and is saved then.
TEST_F(SaveManagerRuns, AFrameThatChangesTheRecordsSavesWhatChangedAtItsEnd) {
  GameRecords recs;
  FillStarting(recs);
  WrittenNames files;
  GameRun run(dir.path(), recs, true, &files);
  run.Frames(1);
  files.Clear();
  run.Frames(30);
  EXPECT_TRUE(files.created.empty()) << "nothing changed, nothing is written";
  EXPECT_FALSE(fs::exists(Path("game_data", "gamedata.txt")));

  recs.gameData.hintInfo = 2;
  run.Frames(1);
  EXPECT_EQ(files.created, kAllFiles) << "the save folder's first save writes every file";
  run.Frames(15);
  files.Clear();
  recs.questionData[3].questions[1].questionPoint = 3;
  run.Frames(1);
  EXPECT_EQ(files.created, (std::set<std::string>{"questiondata3.txt"}));
  EXPECT_EQ(ReadRecord<QuestionData>(Path("game_data", "questiondata3.txt"))->questions[1].questionPoint, 3);

  files.Clear();
  recs.gameData.currentStars = 3;
  run.Frames(1);
  EXPECT_TRUE(files.created.empty()) << "a sixtieth of a second after the last save";
  EXPECT_TRUE(run.engine().stayingAwake());
  run.Frames(14);  // a quarter of a second after the last save
  EXPECT_EQ(files.created, (std::set<std::string>{"gamedata.txt"}));
  EXPECT_EQ(ReadRecord<GameData>(Path("game_data", "gamedata.txt"))->currentStars, 3);
  run.Frames(1);
  EXPECT_FALSE(run.engine().stayingAwake()) << "nothing is waiting to be saved";
}
