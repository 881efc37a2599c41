// Every screen and pop-up, visited by tests/screens/visit_screens.script and
// written as screenshots (headless renderer), in English and Turkish, in a
// portrait phone window and a landscape one. The run must reach each of them
// with every tap landing; the pictures are for looking at
// (tools/screenshots.sh writes them where you want them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

std::string VisitScript(const std::string& shots) {
  std::ifstream in(std::string(CQ_TESTS_DIR) + "/screens/visit_screens.script");
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  for (size_t at; (at = script.find("{shots}")) != std::string::npos;) script.replace(at, 7, shots);
  return script;
}

TEST(Screens, EveryScreenIsReachedInBothLanguagesAndBothShapes) {
  struct Case {
    const char* language;
    const char* screen;
  };
  for (const Case& c : {Case{"en", "540x960"}, Case{"tr", "540x960"}, Case{"en", "1200x700"}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.screen);
    cqtest::TempDir dir;
    const std::string shots = dir.path() + "/shots";
    std::filesystem::create_directories(shots);
    const std::string script = VisitScript(shots);
    size_t shotsAsked = 0;
    for (size_t at = 0; (at = script.find("\nscreenshot ", at)) != std::string::npos; ++at) ++shotsAsked;
    ASSERT_GT(shotsAsked, 0u);
    const auto run = cqtest::RunGame({"--headless", "--data-dir", dir.path() + "/data", "--seed", "2",
                                      "--system-language", c.language, "--screen", c.screen, "--script", "-"},
                                     script);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "") << "every tap lands and every screenshot is written";
    std::istringstream log(run.err);
    for (std::string line; std::getline(log, line);) {
      if (line.rfind("[error]", 0) == 0) {
        EXPECT_EQ(line, "[error] No Internet Connection!");
      }
    }
    size_t count = 0;
    for (auto& entry : std::filesystem::directory_iterator(shots)) {
      ++count;
      EXPECT_GT(std::filesystem::file_size(entry.path()), 5000u) << entry.path();
    }
    EXPECT_EQ(count, shotsAsked) << "one file for each screenshot the script asks for";
  }
}

}  // namespace
