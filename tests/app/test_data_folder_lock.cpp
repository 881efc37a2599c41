// One game per data folder: a second game started on a folder in use says so
// in one line and ends before it touches any file, and once the first game is
// killed (its lock left behind) the next start goes ahead; deleting the lock
// file while a game runs lets no second game in.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/folder_lock.h"
#include "support/engine_fixture.h"
#include "support/live_game.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

// Every entry under the folder with its kind, size, content and modification time.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    lstat(entry.path().c_str(), &st);
    std::ostringstream what;
    what << st.st_mode << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec;
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      what << ' ' << in.rdbuf();
    }
    entries[entry.path().string()] = what.str();
  }
  return entries;
}

TEST(DataFolderLock, SecondGameRefusesUntouchedAndAStartAfterAKillGoesAhead) {
  cqtest::TempDir dir;
  const std::string data = dir.path() + "/data";
  const std::vector<std::string> args = {"--headless", "--seed", "2", "--data-dir", data, "--script", "-"};
  cqtest::LiveGame first(data);
  first.Send("frames 2\nfocus lost\n");
  ASSERT_EQ(first.DumpRecords().size(), 13u);
  const auto before = Snapshot(data);
  ASSERT_TRUE(before.count(data + "/game_data/game_saves/gamedata.txt"));

  const cqtest::GameRun second = cqtest::RunGame(args, "frames 10\nfocus lost\nquit\n", {}, 30);
  EXPECT_EQ(second.status, 3);
  EXPECT_EQ(second.err, "cuisine-quiz: another game is running on the data folder " + data +
                            "; only one game at a time can use a data folder\n");
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(Snapshot(data), before);

  // The first game goes on as if nothing happened.
  first.Send("frames 1\nfocus lost\n");
  EXPECT_EQ(first.DumpRecords().size(), 13u);
  first.Kill();
  ASSERT_TRUE(fs::exists(data + "/cuisine-quiz.lock"));  // left behind, but no longer held

  const cqtest::GameRun third = cqtest::RunGame(args, "frames 2\nfocus lost\n", {}, 30);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.err.find("[error]"), std::string::npos) << third.err;
}

// The lock file is only a file: a player (or a clean-up tool) deleting it while a game runs must not let a second
// game in, nor may a game of an earlier version that takes only the file's lock.
TEST(DataFolderLock, DeletingTheLockFileDoesNotLetASecondGameIn) {
  cqtest::TempDir dir;
  std::string error;
  auto first = engine::FolderLock::Acquire(dir.path(), &error);
  ASSERT_TRUE(first) << error;
  const std::string lockFile = dir.path() + "/" + engine::FolderLock::kFileName;
  ASSERT_TRUE(fs::remove(lockFile));
  EXPECT_FALSE(engine::FolderLock::Acquire(dir.path(), &error));
  EXPECT_EQ(error, "another game is running on the data folder " + dir.path() +
                       "; only one game at a time can use a data folder");

  first.reset();
  auto next = engine::FolderLock::Acquire(dir.path(), &error);
  ASSERT_TRUE(next) << error;
  const int older = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);  // a game that locks only the file
  ASSERT_GE(older, 0);
  EXPECT_NE(::flock(older, LOCK_EX | LOCK_NB), 0);
  ::close(older);
}

}  // namespace
