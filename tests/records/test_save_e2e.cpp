// The save files through the game binary itself, as a player's runs make
// them: a fresh installation's first start and focus loss, then a second start.
// The game is driven line by line through its script driver, and the disk is
// looked at between the commands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "save_test_support.h"

namespace {

using namespace records_test;

// The game binary, headless, reading its script as it is sent.
class LiveGame {
 public:
  explicit LiveGame(const std::string& dataDir) {
    // The script goes through a socket so that a game that died makes a send fail instead of raising SIGPIPE.
    int in[2], out[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, in) != 0 || pipe(out) != 0) return;
    const std::string log = dataDir + ".log";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, 2);
      close(in[1]);
      close(out[0]);
      execl(CQ_GAME_BINARY, CQ_GAME_BINARY, "--headless", "--seed", "1", "--data-dir", dataDir.c_str(), "--script",
            "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    logPath_ = log;
  }
  ~LiveGame() {
    if (toGame_ >= 0) close(toGame_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fromGame_ >= 0) close(fromGame_);
  }
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  void Send(const std::string& lines) {
    if (send(toGame_, lines.data(), lines.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(lines.size()))
      ADD_FAILURE() << "the game no longer reads its script";
  }

  // Sends "dump records" and returns its lines: by the time they arrive, every earlier command has run.
  std::vector<std::string> DumpRecords() {
    Send("dump records\n");
    std::vector<std::string> lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (lines.empty() || lines.back().rfind("QuestionData[10] ", 0) != 0) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        lines.push_back(buffer_.substr(0, nl));
        buffer_.erase(0, nl + 1);
        continue;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fromGame_, POLLIN, 0};
      char chunk[65536];
      ssize_t n = 0;
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
          (n = read(fromGame_, chunk, sizeof chunk)) <= 0) {
        ADD_FAILURE() << "the game stopped answering; printed so far: " << buffer_;
        return lines;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
    return lines;
  }

  // Sends quit and waits for the game to end; its exit status.
  int Quit() {
    Send("quit\n");
    close(toGame_);
    toGame_ = -1;
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 3000 && (done = waitpid(pid_, &status, WNOHANG)) == 0; ++i) usleep(10000);
    if (done != pid_) return -1;  // still running after 30 s: the destructor ends it
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }
  std::string Log() const { return ReadBytes(logPath_); }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  int status_ = -1;
  std::string buffer_, logPath_;
};

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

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

}  // namespace
