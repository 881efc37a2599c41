// Save files that the game could not read, or whose damaged bytes it could
// not keep: what stands there may be all that is left of the player's
// progress, so no saving moment of the run replaces it. And the reset copy,
// which counts as written only once it is whole on disk, and which a reset
// uses whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "save_test_support.h"
#include "support/unreadable_file.h"

namespace {

using namespace records_test;

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  size_t n = 0;
  for (const auto& line : lines) n += line.find(part) != std::string::npos;
  return n;
}

TEST(BlockedSaves, AFileThatCouldNotBeReadOrKeptIsNeverReplacedDuringTheRun) {
  struct Case {
    const char* name;
    const char* file;
    bool unreadable;    // no permission to read it; otherwise it is damaged
    bool copyIsFolder;  // a folder stands at <file>.damaged, so no copy can be kept
    bool asLink;        // the file's name is a link to a 0600 file outside the save folder
    bool replaced;      // the saving moments write a new file there
  };
  const Case cases[] = {
      {"player file without permission", "gamedata.txt", true, false, false, false},
      {"question file without permission", "questiondata0.txt", true, false, false, false},
      {"damaged player file whose copy can't be kept", "gamedata.txt", false, true, false, false},
      {"damaged 0600 question file", "questiondata3.txt", false, false, false, true},
      {"link to a damaged 0600 player file", "gamedata.txt", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    GameRecords played;
    FillPlayed(played);
    played.gameData.currentStars = 12;
    for (const std::string& name : SaveFileNames()) {
      const std::string path = SavePath(data.path(), "game_data", name);
      if (name == "gamedata.txt") WriteBytes(path, records::EncodeStringStream(records::ToJson(played.gameData)));
      if (name == "categorydata.txt")
        WriteBytes(path, records::EncodeStringStream(records::ToJson(played.categoryData)));
      if (name.starts_with("questiondata")) {
        const size_t i = std::stoul(name.substr(12));
        WriteBytes(path, records::EncodeStringStream(records::ToJson(played.questionData[i])));
      }
    }
    const std::string path = SavePath(data.path(), "game_data", c.file);
    const std::string target = c.asLink ? data.path() + "/elsewhere.txt" : path;
    const std::string bytes = c.unreadable ? ReadBytes(path) : records::EncodeStringStream("{\"currentStars\":");
    fs::remove(path);
    WriteBytes(target, bytes);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    if (c.asLink) fs::create_symlink(target, path);
    if (c.copyIsFolder) fs::create_directories(path + ".damaged");
    cqtest::UnreadableFiles files;
    if (c.unreadable) files.unreadable.insert(path);

    GameRecords recs, starting;
    FillStarting(recs);
    FillStarting(starting);
    const bool gameFile = std::string(c.file) == "gamedata.txt";
    {
      GameRun run(data.path(), recs, true, &files);
      EXPECT_EQ(recs.gameData.currentStars, gameFile ? 0 : 12);
      EXPECT_TRUE(recs.gameData.savedReset);  // the player has played before: no reset copy from this
      ASSERT_EQ(run.errors.size(), 1u) << testing::PrintToString(run.errors);
      EXPECT_NE(run.errors[0].find(path), std::string::npos) << run.errors[0];
      EXPECT_EQ(run.errors[0].find("Damaged") == std::string::npos, c.unreadable) << run.errors[0];
      run.Frames(1);
      recs.gameData.goldKey = 7;
      recs.categoryData.categories[9].hasBought = true;
      run.LoseFocus();
      run.Frames(30);
      run.engine().Pause(true);
      run.Frames(30);
      // The other files are saved as usual at every moment.
      EXPECT_TRUE(ReadRecord<CategoryData>(SavePath(data.path(), "game_data", "categorydata.txt"))
                      ->categories[9]
                      .hasBought);
      // One line for each of the two saving moments, none for the frames between them.
      EXPECT_EQ(Count(run.errors, "Not saved, so that what stands there is kept: " + path), c.replaced ? 0u : 2u)
          << testing::PrintToString(run.errors);
      EXPECT_EQ(run.errors.size(), c.replaced ? 1u : 3u) << testing::PrintToString(run.errors);
    }
    // What stood there is still there, under its name or as its copy.
    if (!c.replaced) {
      EXPECT_EQ(ReadBytes(path), bytes);
      EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
      continue;
    }
    const std::string copy = path + ".damaged";
    EXPECT_EQ(ReadBytes(copy), bytes);
    if (c.asLink) {
      EXPECT_EQ(ReadBytes(target), bytes);  // a link's file is never written through
    }
    EXPECT_EQ(fs::symlink_status(copy).type(), c.asLink ? fs::file_type::symlink : fs::file_type::regular);
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
    if (gameFile) {
      EXPECT_EQ(ReadRecord<GameData>(path)->goldKey, 7);
    }
  }
}

// The reset copy can't be written whole: savedReset stays false, so the
// next start writes it again instead of a reset later silently keeping the
// player's progress.
TEST(ResetCopy, IsMarkedWrittenOnlyOnceEveryFileOfItIsOnDisk) {
  struct Case {
    const char* name;
    void (*block)(const std::string& dataDir);
    void (*unblock)(const std::string& dataDir);
    const char* logged;
  };
  const Case cases[] = {
      {"a file where the reset folder goes",
       [](const std::string& d) { WriteBytes(d + "/reset_data", "in the way"); },
       [](const std::string& d) { fs::remove(d + "/reset_data"); }, "Cannot create the save folder"},
      {"a folder where one file of it goes",
       [](const std::string& d) { fs::create_directories(SavePath(d, "reset_data", "questiondata6.txt")); },
       [](const std::string& d) { fs::remove(SavePath(d, "reset_data", "questiondata6.txt")); }, "Cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    c.block(data.path());
    // The start that can't write it whole, then the one after, when nothing is in the way any more.
    for (const bool blocked : {true, false}) {
      if (!blocked) c.unblock(data.path());
      GameRecords recs;
      FillStarting(recs);
      GameRun run(data.path(), recs);
      run.Frames(1);
      EXPECT_EQ(recs.gameData.savedReset, !blocked);
      EXPECT_EQ(Count(run.errors, c.logged), blocked ? 1u : 0u) << testing::PrintToString(run.errors);
      EXPECT_EQ(Count(run.errors, "The reset copy could not be written whole; the next start writes it again"),
                blocked ? 1u : 0u);
      run.LoseFocus();
      EXPECT_EQ(ReadRecord<GameData>(SavePath(data.path(), "game_data", "gamedata.txt"))->savedReset, !blocked);
      if (blocked) continue;
      EXPECT_TRUE(run.errors.empty()) << testing::PrintToString(run.errors);
      for (const std::string& name : SaveFileNames())
        EXPECT_TRUE(fs::is_regular_file(SavePath(data.path(), "reset_data", name))) << name;
    }
  }
}

// A reset that finds a file of its copy missing, unreadable or damaged says
// so and changes nothing: no record is reset, nothing is saved, the scene
// goes on.
TEST(ResetCopy, AResetWithAFileOfTheCopyMissingOrDamagedChangesNothing) {
  struct Case {
    const char* name;
    const char* file;
    const char* how;  // "missing", "unreadable" or "damaged"
    const char* logged;
  };
  const Case cases[] = {
      {"player file missing", "gamedata.txt", "missing", "gamedata.txt is missing"},
      {"question file damaged", "questiondata3.txt", "damaged", "questiondata3.txt is damaged"},
      {"category file unreadable", "categorydata.txt", "unreadable", "categorydata.txt cannot be read"},
      {"last question file missing", "questiondata10.txt", "missing", "questiondata10.txt is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    cqtest::UnreadableFiles files;
    GameRecords recs;
    FillStarting(recs);
    GameRun run(data.path(), recs, true, &files);
    run.Frames(1);  // the reset copy is written
    recs.gameData.currentStars = 40;
    recs.categoryData.categories[7].hasBought = true;
    for (auto& q : recs.questionData) q.questions[0].questionPoint = 2;
    run.LoseFocus();
    const std::string saved = ReadBytes(SavePath(data.path(), "game_data", "gamedata.txt"));
    const std::string resetFile = SavePath(data.path(), "reset_data", c.file);
    if (std::string(c.how) == "missing") fs::remove(resetFile);
    if (std::string(c.how) == "damaged") WriteBytes(resetFile, "damaged");
    if (std::string(c.how) == "unreadable") files.unreadable.insert(resetFile);
    const GameData game = recs.gameData;
    const CategoryData categories = recs.categoryData;
    const std::vector<QuestionData> questions = recs.questionData;

    run.manager->LoadReset();
    EXPECT_EQ(recs.gameData, game);
    EXPECT_EQ(recs.categoryData, categories);
    EXPECT_EQ(recs.questionData, questions);
    EXPECT_EQ(run.manager->saveFolder, "game_data");
    EXPECT_EQ(Count(run.errors, std::string("<Save Manager> The reset copy cannot be loaded (") + c.logged +
                                    "); nothing is reset"),
              1u)
        << testing::PrintToString(run.errors);
    EXPECT_EQ(ReadBytes(SavePath(data.path(), "game_data", "gamedata.txt")), saved);
    run.Frames(1);
    EXPECT_EQ(run.sceneLoads, 1);  // the scene goes on
    EXPECT_EQ(recs.gameData.currentStars, 40);
  }
}

}  // namespace
