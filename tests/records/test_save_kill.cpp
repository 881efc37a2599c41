// The game saving in a loop, killed with SIGKILL at random moments, over and
// over on one data folder: afterwards every save file is whole and holds the
// saving moment before the kill or the one it interrupted, a temporary file
// the kill left is never read, and the next start loads everything.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "save_test_support.h"

namespace {

using namespace records_test;

// Every record carries the number of the saving moment that wrote it.
void Stamp(GameRecords& r, int32_t moment) {
  r.gameData.currentStars = moment;
  r.categoryData.categories[0].price = moment;
  for (auto& q : r.questionData) q.questions[0].questionPoint = moment;
}

// The moment each file holds, read whole through the game's reader; -1 for a file that is missing or damaged.
std::vector<int32_t> Moments(const std::string& dataDir) {
  std::vector<int32_t> moments;
  for (const auto& file : SaveFileNames()) {
    const std::string path = SavePath(dataDir, "game_data", file);
    if (file == "gamedata.txt") {
      const auto r = ReadRecord<GameData>(path);
      moments.push_back(r ? r->currentStars : -1);
    } else if (file == "categorydata.txt") {
      const auto r = ReadRecord<CategoryData>(path);
      moments.push_back(r && !r->categories.empty() ? r->categories[0].price : -1);
    } else {
      const auto r = ReadRecord<QuestionData>(path);
      moments.push_back(r && !r->questions.empty() ? r->questions[0].questionPoint : -1);
    }
  }
  return moments;
}

int Temporaries(const std::string& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
  return count;
}

// In the child: the game started on the folder (any error it logs ends the child with status 3), then
// saving moment after saving moment, each with new values, until it is killed.
[[noreturn]] void SaveForever(const std::string& dataDir) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  GameRecords recs;
  FillStarting(recs);
  GameRun run(dataDir, recs);
  if (!run.errors.empty()) _exit(3);
  run.Frames(1);
  for (int32_t moment = recs.gameData.currentStars + 1;; ++moment) {
    Stamp(recs, moment);
    run.LoseFocus();
    if (!run.errors.empty()) _exit(4);
  }
}

TEST(SaveKill, EveryFileIsTheOldOrTheNewOneAfterEachKillAndTheNextStartLoadsIt) {
  TempDir dir;
  {
    GameRecords recs;
    FillStarting(recs);
    GameRun first(dir.path(), recs);
    first.Frames(1);
    Stamp(recs, 0);
    first.LoseFocus();
  }
  const std::string saves = (fs::path(dir.path()) / "game_data" / "game_saves").string();
  std::vector<int32_t> before = Moments(dir.path());
  ASSERT_EQ(before, std::vector<int32_t>(SaveFileNames().size(), 0));

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  constexpr int kKills = 300;
  int midMoment = 0, temporariesLeft = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir.path());
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << kill << ": the game ended by itself with status " << WEXITSTATUS(status)
        << " (3: its start logged an error, 4: a save failed)";

    // The files a saving moment has replaced come first, all holding its number; the rest hold what they held
    // before it: the moment before it in this run, or what the last kill left when it was this run's first.
    const std::vector<int32_t> now = Moments(dir.path());
    const int32_t newest = now[0];
    int32_t lastBefore = 0;
    for (int32_t m : before) lastBefore = std::max(lastBefore, m);
    const bool firstOfRun = newest == lastBefore + 1 || newest == before[0];
    size_t replaced = 0;
    while (replaced < now.size() && now[replaced] == newest) ++replaced;
    for (size_t i = replaced; i < now.size(); ++i) {
      const int32_t old = firstOfRun ? before[i] : newest - 1;
      ASSERT_EQ(now[i], old) << "kill " << kill << ", " << SaveFileNames()[i] << " holds moment " << now[i]
                             << "; the file before it holds " << newest << ", " << testing::PrintToString(now)
                             << " after " << testing::PrintToString(before);
    }
    if (replaced < now.size()) ++midMoment;
    temporariesLeft += Temporaries(saves);
    before = now;
  }
  std::cout << "[ figures  ] " << kKills << " kills survived; " << midMoment << " of them between the first and the"
            << " last file of a saving moment, " << temporariesLeft << " temporary files left behind by them\n";

  // The next start removes what the last kill left, loads every file, and logs no error.
  GameRecords recs;
  FillStarting(recs);
  GameRun next(dir.path(), recs);
  EXPECT_TRUE(next.errors.empty()) << testing::PrintToString(next.errors);
  EXPECT_EQ(Temporaries(saves), 0);
  EXPECT_EQ(ReadRecord<GameData>(SavePath(dir.path(), "game_data", "gamedata.txt")), recs.gameData);
  EXPECT_EQ(ReadRecord<CategoryData>(SavePath(dir.path(), "game_data", "categorydata.txt")), recs.categoryData);
  for (int i = 0; i < records::kCategoryCount; ++i)
    EXPECT_EQ(ReadRecord<QuestionData>(SavePath(dir.path(), "game_data", SaveFileNames()[2 + i])),
              recs.questionData[i]);
}

}  // namespace
