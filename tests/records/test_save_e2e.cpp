// The save files through the game binary itself, as a player's runs make
// them: a fresh installation's first start and focus loss, then a second start.
// The game is driven line by line through its script driver, and the disk is
// looked at between the commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "save_test_support.h"
#include "support/live_game.h"
#include "support/run_game.h"

namespace {

using namespace records_test;
using cqtest::LiveGame;

std::string StoredText(const std::string& path) {
  return records::DecodeStringStream(ReadBytes(path), nullptr).value_or("");
}

class SaveEndToEnd : public ::testing::Test {
 protected:
  std::string Path(const std::string& folder, const std::string& file) const {
    return SavePath(data, folder, file);
  }
  TempDir dir;
  std::string data = dir.path() + "/data";
};

TEST_F(SaveEndToEnd, FirstStartWritesTheResetCopyAndFocusLossTheProgress) {
  LiveGame game(data);
  auto dump = game.DumpRecords();  // before the first frame: loaded, nothing written yet
  ASSERT_EQ(dump.size(), 13u);
  EXPECT_TRUE(fs::is_directory(fs::path(data) / "game_data" / "game_saves"));
  EXPECT_TRUE(FilesIn(fs::path(data) / "game_data" / "game_saves").empty());

  game.Send("frames 2\n");
  dump = game.DumpRecords();
  EXPECT_EQ(FilesIn(fs::path(data) / "reset_data" / "game_saves").size(), 13u);
  const auto reset = ReadRecord<records::GameData>(Path("reset_data", "gamedata.txt"));
  ASSERT_TRUE(reset);
  EXPECT_FALSE(reset->savedReset);
  EXPECT_NE(dump[0].find("\"savedReset\":true"), std::string::npos) << dump[0];
  EXPECT_TRUE(FilesIn(fs::path(data) / "game_data" / "game_saves").empty());

  game.Send("focus lost\n");
  dump = game.DumpRecords();
  EXPECT_EQ(FilesIn(fs::path(data) / "game_data" / "game_saves").size(), 13u);
  // The dump shows each record as exactly the JSON text its save file holds.
  EXPECT_EQ(dump[0], "GameData " + StoredText(Path("game_data", "gamedata.txt")));
  EXPECT_EQ(dump[1], "CategoryData " + StoredText(Path("game_data", "categorydata.txt")));
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(dump[2 + i], "QuestionData[" + std::to_string(i) + "] " +
                               StoredText(Path("game_data", "questiondata" + std::to_string(i) + ".txt")));
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(game.Log().find("[error]"), std::string::npos) << game.Log();
}

TEST_F(SaveEndToEnd, SecondStartLoadsTheSavesAndLogsADamagedOne) {
  // What an earlier run left: progress with Turkish text, one question record, and a damaged category file.
  records::GameData player;
  player.userId = "oyuncu-çağrı-şükrü";
  player.currentStars = 42;
  player.savedReset = true;
  player.isNoob = false;
  records::QuestionData turkish;
  turkish.questions.resize(2);
  turkish.questions[0].questionInfo = "Info_Menemen";
  turkish.questions[0].isQuestionAnswered = true;
  turkish.questions[0].questionPoint = 2;
  turkish.questions[0].correctAnswerID = {1, 0, 0, 1, 1, 0};
  WriteBytes(Path("game_data", "gamedata.txt"), records::EncodeStringStream(records::ToJson(player)));
  WriteBytes(Path("game_data", "questiondata1.txt"), records::EncodeStringStream(records::ToJson(turkish)));
  const std::string damaged = ReadBytes(Path("game_data", "gamedata.txt")).substr(0, 30);
  WriteBytes(Path("game_data", "categorydata.txt"), damaged);

  LiveGame game(data);
  game.Send("frames 2\n");
  const auto dump = game.DumpRecords();
  ASSERT_EQ(dump.size(), 13u);
  EXPECT_EQ(dump[0], "GameData " + records::ToJson(player));
  EXPECT_NE(dump[1].find("{\"category\":0,\"hasBought\":true,\"price\":1}"), std::string::npos) << dump[1];
  // The two saved questions apply to the first two shipped ones; the other eight keep their starting contents.
  const std::string saved = records::ToJson(turkish);
  EXPECT_EQ(dump[3].rfind("QuestionData[1] " + saved.substr(0, saved.size() - 2) + ",", 0), 0u) << dump[3];
  EXPECT_NE(dump[3].find("Info_Kunefe"), std::string::npos) << dump[3];
  EXPECT_NE(dump[4].find("Info_NigiriSushi"), std::string::npos);  // no file: the starting contents stand
  EXPECT_TRUE(FilesIn(fs::path(data) / "reset_data" / "game_saves").empty());  // savedReset was already true
  EXPECT_EQ(game.Quit(), 0);
  const std::string copy = Path("game_data", "categorydata.txt.damaged");
  EXPECT_NE(game.Log().find("Damaged save file " + Path("game_data", "categorydata.txt")), std::string::npos)
      << game.Log();
  EXPECT_NE(game.Log().find("kept as " + copy), std::string::npos) << game.Log();
  EXPECT_EQ(ReadBytes(copy), damaged);
}

// A data folder a killed run and a curious player left behind: a leftover
// temporary file holding other progress, and named pipes at the player
// file's name and at every other file the game reads there. The start
// neither hangs nor reads any of them, says what it found, and the saves
// leave the pipe at the player file's name alone (its contents are unknown)
// while they write every other file.
TEST_F(SaveEndToEnd, ALeftoverTemporaryAndNamedPipesAreNeitherReadNorWaitedFor) {
  fs::create_directories(fs::path(data) / "game_data" / "game_saves");
  const std::string pipe = Path("game_data", "gamedata.txt");
  for (const std::string& path : {pipe, data + "/preferences.json", data + "/notifications.json",
                                  data + "/game_services.json"})
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
  records::CategoryData allOpen;
  for (int i = 0; i < records::kCategoryCount; ++i)
    allOpen.categories.push_back({static_cast<records::Categories>(i), true, 1});
  const std::string leftover = Path("game_data", "categorydata.txt.tmp-0123456789abcdef");
  WriteBytes(leftover, records::EncodeStringStream(records::ToJson(allOpen)));

  const cqtest::GameRun run = cqtest::RunGame({"--headless", "--seed", "1", "--data-dir", data, "--script", "-"},
                                              "frames 2\ndump records\nfocus lost\n", {}, 60);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Cannot read save file " + pipe + " (it is a named pipe, not a file)"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Not saved, so that what stands there is kept: " + pipe), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Removed 1 temporary file(s)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Preferences file " + data + "/preferences.json cannot be read (it is a named pipe"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(data + "/notifications.json cannot be read"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_NE(run.out.find("{\"category\":5,\"hasBought\":false"), std::string::npos) << run.out;
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
  EXPECT_TRUE(ReadRecord<records::CategoryData>(Path("game_data", "categorydata.txt")));
}

}  // namespace
