// The log file in the data folder: this run's and the one before, never
// written through a link, and a run's file stops at its limit; what comes from
// outside can't forge a line, lines of one cause are counted rather than
// repeated, and the lines from before the file was opened are in it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) { return engine::FileSystem().ReadAll(path).value_or("<none>"); }

// Three runs are the fewest that show the oldest being dropped: after the third attach, run 2
// stands under ".1" and nothing of run 1 is left.
TEST(LogFile, KeepsThisRunAndTheOneBeforeAndNeverWritesThroughALink) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/cuisine-quiz.log";
  for (int run = 1; run <= 3; ++run) {
    engine::Log log;
    log.SetStderr(false);
    ASSERT_TRUE(log.AttachFile(path));
    log.Info("run " + std::to_string(run));
    log.Error("still run " + std::to_string(run));
  }
  EXPECT_EQ(Read(path), "[info] run 3\n[error] still run 3\n");
  EXPECT_EQ(Read(path + ".1"), "[info] run 2\n[error] still run 2\n");
  EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"cuisine-quiz.log", "cuisine-quiz.log.1"}));

  const std::string victim = dir.path() + "/victim";
  engine::FileSystem().WriteAtomic(victim, "not the game's", false, nullptr);
  fs::remove(path);
  fs::create_symlink(victim, path);
  engine::Log log;
  log.SetStderr(false);
  ASSERT_TRUE(log.AttachFile(path));
  log.Info("run 4");
  EXPECT_EQ(Read(victim), "not the game's");
  EXPECT_FALSE(fs::is_symlink(path));
  // The log is still open at this point, so a line has to reach the file as it is logged, not when
  // the log is closed.
  EXPECT_EQ(Read(path), "[info] run 4\n");
}

TEST(LogFile, ARunsFileStopsAtItsLimitAndTheLinesGoOnElsewhere) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/cuisine-quiz.log";
  engine::Log log;
  log.SetStderr(false);
  size_t captured = 0;
  log.SetCapture([&](engine::LogLevel, std::string_view) { ++captured; });
  ASSERT_TRUE(log.AttachFile(path));
  const std::string line(1000, 'x');
  // A written line takes 1011 bytes with its "[warning] " and newline, so this many overrun the
  // limit with lines to spare.
  const size_t lines = engine::Log::kMaxFileBytes / line.size() + 100;
  // Each line of its own cause (they differ in letters, not only in numbers), so every one is written.
  auto distinct = [&](size_t i) {
    std::string l = line;
    // Writes i in base 26 over the start of the line, lowest digit first: 28 gives 'c' (28 % 26 =
    // 2), then 'b' (28 / 26 = 1). Overwriting keeps the length at 1000, which the size bounds
    // below count on.
    for (size_t k = 0; i > 0; ++k, i /= 26) l[k] = static_cast<char>('a' + i % 26);
    return l;
  };
  for (size_t i = 0; i < lines; ++i) log.Warning(distinct(i));
  // The capture goes on after the file is full, and it does not get the notice about that, which
  // would make one more.
  EXPECT_EQ(captured, lines);
  const std::string text = Read(path);
  // The closing notice, 70 bytes long, may go past the limit, hence the allowance; the lower bound
  // shows that the file does not stop much too early.
  EXPECT_LE(text.size(), engine::Log::kMaxFileBytes + 100);
  EXPECT_GT(text.size(), engine::Log::kMaxFileBytes - 2 * line.size());
  const std::string last = "[warning] The log file is full; later lines go only to standard error\n";
  // Needed before the subtraction: on a shorter text the unsigned difference would wrap and substr
  // would throw.
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(LogFile, ControlCharactersInAMessageAreWrittenEscaped) {
  struct Case {
    std::string message, written;
  };
  // The first message would otherwise read as two lines, the second a forged [info] one. The NUL
  // case passes its length because a plain literal would end at the NUL, and some literals are
  // split because a hex escape takes in the hex digits that follow it. U+00A0, just past the
  // control range, existing backslashes and a lone \xc2 stay as they are.
  const Case cases[] = {
      {"<Notification Manager>id 1\n[info] <Notification Manager>FAKE\x1b[2J",
       "[error] <Notification Manager>id 1\\n[info] <Notification Manager>FAKE\\x1b[2J\n"},
      {"a\rb\tc\x7f\x01", "[error] a\\rb\\tc\\x7f\\x01\n"},
      {std::string("nul\0end", 7), "[error] nul\\x00end\n"},
      {"csi \xc2\x9b" "2J", "[error] csi \\u009b2J\n"},  // U+009B, a terminal's one-byte command start
      {"T\xc3\xbcrk\xc3\xa7" "e \xc2\xa0 C:\\dir\\n \"q\"", "[error] T\xc3\xbcrk\xc3\xa7" "e \xc2\xa0 C:\\dir\\n \"q\"\n"},
      {"lone \xc2 at the end \xc2", "[error] lone \xc2 at the end \xc2\n"},
  };
  for (const Case& c : cases) {
    cqtest::TempDir dir;
    const std::string path = dir.path() + "/cuisine-quiz.log";
    std::string captured;
    {
      engine::Log log;
      log.SetStderr(false);
      log.SetCapture([&](engine::LogLevel, std::string_view m) { captured = m; });
      ASSERT_TRUE(log.AttachFile(path));
      log.Error(c.message);
    }
    EXPECT_EQ(Read(path), c.written) << c.message;
    EXPECT_EQ("[error] " + captured + "\n", c.written) << "the capture sees the line as written";
  }
}

TEST(LogFile, LinesOfOneCauseAreCountedNotRepeated) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/cuisine-quiz.log";
  size_t captured = 0;
  {
    engine::Log log;
    log.SetStderr(false);
    log.SetCapture([&](engine::LogLevel, std::string_view) { ++captured; });
    ASSERT_TRUE(log.AttachFile(path));
    // The number differs in each line, yet all count as one cause, so digits do not set causes
    // apart. The tick comes at i = 0, 1000 and so on up to 123000, which is 124 times.
    for (int i = 0; i < 123456; ++i) {
      log.Error("Scheduled notification " + std::to_string(i) + " in n.json cannot be read; it is left out");
      if (i % 1000 == 0) log.Info("tick");  // another cause between them counts on its own
    }
    log.Warning("something else");
  }
  // The capture gets the lines that are only counted too, but not the log's own notes about the
  // counts.
  EXPECT_EQ(captured, 123456u + 124u + 1u);
  std::vector<std::string> lines;
  std::istringstream in(Read(path));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  auto entry = [](int i) {
    return "[error] Scheduled notification " + std::to_string(i) + " in n.json cannot be read; it is left out";
  };
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back(entry(i));
    if (i == 0) expected.push_back("[info] tick");
  }
  expected.push_back("[info] The line above has come 10 times; from now on it is counted and written only at every "
                     "tenfold count");
  expected.push_back(entry(99));
  expected.push_back("[info] The line above has come 100 times");
  expected.push_back(entry(999));
  expected.push_back("[info] The line above has come 1000 times");
  // Ticks two to ten, from i = 1000 to 9000, fall between the 1000th and the 10000th error line,
  // and the tenth brings the tick's own note.
  for (int i = 1; i < 10; ++i) expected.push_back("[info] tick");
  expected.push_back("[info] The line above has come 10 times; from now on it is counted and written only at every "
                     "tenfold count");
  expected.push_back(entry(9999));
  expected.push_back("[info] The line above has come 10000 times");
  expected.push_back("[info] tick");
  expected.push_back("[info] The line above has come 100 times");
  expected.push_back(entry(99999));
  expected.push_back("[info] The line above has come 100000 times");
  expected.push_back("[warning] something else");
  // The totals come when the log is destroyed, after its last line. The last count written was
  // 100000, so 123456 - 100000 = 23456 remain, and for the tick 124 - 100 = 24. The warning came
  // once and gets no total.
  expected.push_back("[info] A line like \"[error] Scheduled notification 0 in n.json cannot be read; it is left "
                     "out\" came 123456 times in all; the last 23456 were counted, not written");
  expected.push_back("[info] A line like \"[info] tick\" came 124 times in all; the last 24 were counted, not written");
  EXPECT_EQ(lines, expected);
}

TEST(LogFile, LinesFromBeforeTheFileWasOpenedAreWrittenToItFirst) {
  cqtest::TempDir dir;
  const std::string path = dir.path() + "/cuisine-quiz.log";
  {
    engine::Log log;
    log.SetStderr(false);
    log.Error("Preferences file p.json cannot be read (it is a named pipe, not a file)");
    log.Warning("early");
    ASSERT_TRUE(log.AttachFile(path));
    log.Info("late");
  }
  EXPECT_EQ(Read(path),
            "[error] Preferences file p.json cannot be read (it is a named pipe, not a file)\n[warning] early\n"
            "[info] late\n");

  // Only the first of them are kept for the file; it says how many it lacks.
  engine::Log log;
  log.SetStderr(false);
  const std::string line(1000, 'e');
  // The 8 is "[info] " and the newline. The lines logged are slightly longer still because of
  // their endings, so five more than this overrun the limit.
  const size_t kept = engine::Log::kMaxEarlyBytes / (line.size() + 8);
  // The ending sets the lines apart: i = 0 adds "a", i = 27 adds "bb".
  for (size_t i = 0; i < kept + 5; ++i) log.Info(line + std::string(1 + i / 26, static_cast<char>('a' + i % 26)));
  ASSERT_TRUE(log.AttachFile(path));
  const std::string text = Read(path);
  EXPECT_LE(text.size(), engine::Log::kMaxEarlyBytes + 200);
  EXPECT_GT(text.size(), engine::Log::kMaxEarlyBytes - 2 * line.size());
  // The notice is the only warning here, and it must be the last line.
  const std::string::size_type at = text.find("[warning] ");
  ASSERT_NE(at, std::string::npos) << text.substr(text.size() - std::min<size_t>(text.size(), 200));
  // The notice ends in a newline too, hence the + 1: with 65 lines logged and 61 newlines found,
  // 60 were kept and 65 - 61 + 1 = 5 are missing.
  EXPECT_EQ(text.substr(at), "[warning] " + std::to_string(kept + 5 - std::count(text.begin(), text.end(), '\n') + 1) +
                                 " more lines logged before this file was opened went only to standard error\n");
}

}  // namespace
