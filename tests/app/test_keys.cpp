// The game played by keys alone, as a keyboard or gamepad player does, and the focus order of every screen
// of the screen tour: every control it reaches has a name a screen reader can say, in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

cqtest::GameRun Play(const cqtest::TempDir& dir, const std::string& script, const std::string& language) {
  return cqtest::RunGame({"--headless", "--data-dir", dir.path(), "--seed", "1", "--system-language", language,
                          "--script", "-"},
                         script);
}

// A new player: the tutorial's pages by Enter, then Play, the first cuisine and its first dish (the focus
// starts on each screen's main content), the hamburger's three ingredients (bread, beef, tomato at 2, 3 and 5)
// by a number key, a number key and the arrows (a picked option hands the focus to the next open one: the
// carrot, right of which is the tomato), and the result's Next.
constexpr const char* kPlayByKeys = R"(
adverts no-fill interstitial
frames 100
key tab
frames 2
key enter
frames 20
key enter
frames 20
key enter
frames 20
key enter
frames 10
expect StartMenu active
key enter
frames 10
expect MainMenu active
key enter
frames 10
expect CategoryMenu_BASIC active
key enter
frames 60
expect QuestionMenu active
key 2
frames 5
key 3
frames 5
key right
frames 1
key enter
frames 120
expect ThreeStars active
key enter
frames 60
expect ThreeStars inactive
expect QuestionMenu active
dump records
)";

TEST(Keys, ATutorialACuisineAndADishPlayedByKeysAlone) {
  for (const char* language : {"English", "Turkish"}) {
    cqtest::TempDir dir;
    const auto run = Play(dir, kPlayByKeys, language);
    EXPECT_EQ(run.status, 0) << language << "\n" << run.out << run.err;
    // The pass is in the records: three stars, and the hamburger answered with all three.
    EXPECT_NE(run.out.find("\"currentStars\":3,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"questionInfo\":\"Info_Hamburger\",\"isQuestionAnswered\":true"), std::string::npos);
  }
}

// What a screen reader hears: the dish asked for, each pick by its ingredient, and the result with its pay.
TEST(Keys, PicksAndTheResultAreSaidAloudInThePlayersLanguage) {
  const std::string script = R"(
adverts no-fill interstitial
frames 100
tap Tutorial/Button_Skip
frames 5
tap Button_Play
frames 5
tap Category_BASIC
frames 5
announcements
tap CategoryMenu_BASIC/Questions/Content/Row_0
frames 60
announcements
key 1
key 2
frames 3
key 3
frames 3
key 5
frames 120
announcements
)";
  const struct {
    const char* language;
    const char* said;
  } cases[] = {
      {"English",
       "said: Hamburger: find its 3 ingredients.\nsaid: fish: wrong\nsaid: beef: right, 1/3 found\n"
       "said: bread: right, 2/3 found\nsaid: tomato: right, 3/3 found\nsaid: Well done! Stars +2, silver keys +1.\n"},
      {"Turkish", "said: Hamburger: 3 malzemesini bul.\nsaid: balık: yanlış\nsaid: sığır eti: doğru, 1/3 bulundu\n"},
  };
  for (const auto& c : cases) {
    cqtest::TempDir dir;
    const auto run = Play(dir, script, c.language);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // What came before the dish (the tutorial opening) is taken by the first announcements.
    const size_t dish = run.out.find("said: Hamburger");
    ASSERT_NE(dish, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(dish, std::string(c.said).size()), c.said) << c.language;
  }
}

// A pop-up is said aloud as it opens: its title and its message, not its buttons (the screen reader reads
// those by their names); the tutorial says each page it shows.
TEST(Keys, PopUpsAreSaidAloudAsTheyOpen) {
  const std::string script = R"(
adverts no-fill interstitial
frames 100
announcements
tap Tutorial/Button_Next
frames 30
announcements
tap Tutorial/Button_Skip
frames 5
tap StartMenu/Button_Settings
frames 5
tap SettingsMenu/Button_Reset
frames 30
announcements
tap ResetConfirm/Button_Close
tap SettingsMenu/Button_Back
tap StartMenu/Button_Play
frames 5
tap MainMenu/Category_TURKISH/KeyButton
frames 30
announcements
)";
  const struct {
    const char* language;
    std::vector<std::string> said;  // the lines, in order
  } cases[] = {
      {"English",
       {"said: Pick a cuisine. Each cuisine has its famous dishes. World Classics is open; the others open with a "
        "gold key.",
        "said: Find three ingredients. Every dish shows six pictures. Three of them are in the dish: tap those. "
        "Three wrong taps and the dish is lost.",
        "said: Start over? All your stars, keys and answers go back to the very first game.",
        "said: No gold keys. A full set of silver keys makes a gold key. Find dishes with at most one mistake to "
        "collect them."}},
      {"Turkish",
       {"said: Bir mutfak seç. Her mutfağın meşhur yemekleri var. Dünya Klasikleri açık; diğerleri bir altın "
        "anahtarla açılır.",
        "said: Üç malzemeyi bul. Her yemekte altı resim var. Üçü yemeğin içinde: onlara dokun. Üç yanlış "
        "dokunuşta yemek kaybedilir.",
        "said: Baştan başlansın mı? Tüm yıldızların, anahtarların ve cevapların ilk oyundaki hâline döner.",
        "said: Altın anahtarın yok. Gümüş anahtarlar tamamlanınca altın anahtar olur. Yemekleri en fazla bir "
        "hatayla bulup onları topla."}},
  };
  for (const auto& c : cases) {
    cqtest::TempDir dir;
    const auto run = Play(dir, script, c.language);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> said;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("said: ", 0) == 0) said.push_back(line);
    EXPECT_EQ(said, c.said) << c.language << "\n" << run.out;
  }
}

// The controls of one screen, as focus-order prints them.
struct Stop {
  bool focused;
  std::string path, name;
};

std::map<std::string, std::vector<Stop>> FocusOrderOfTheTour(const std::string& language, std::string& log) {
  std::ifstream in(CQ_TESTS_DIR "/screens/visit_screens.script");
  std::stringstream script;
  cqtest::TempDir shots;
  std::vector<std::string> screens;
  for (std::string line; std::getline(in, line);) {
    for (size_t at; (at = line.find("{shots}")) != std::string::npos;) line.replace(at, 7, shots.path());
    script << line << '\n';
    if (line.rfind("screenshot ", 0) == 0) {
      screens.push_back(line.substr(line.find_last_of('/') + 1));
      script << "focus-order\n";
    }
  }
  cqtest::TempDir dir;
  const auto run = Play(dir, script.str(), language);
  log = run.out + run.err;
  EXPECT_EQ(run.status, 0) << log;
  std::map<std::string, std::vector<Stop>> order;
  size_t screen = 0;
  std::istringstream out(run.out);
  const std::regex stop(R"re(^([* ]) (\S+) "(.*)"$)re");
  std::vector<Stop>* list = nullptr;
  for (std::string line; std::getline(out, line);) {
    std::smatch m;
    if (line.rfind("focus order: ", 0) == 0) {
      list = &order[screen < screens.size() ? screens[screen] : "after the last screenshot"];
      ++screen;
    } else if (list && std::regex_match(line, m, stop)) {
      list->push_back({m[1] == "*", m[2], m[3]});
    }
  }
  EXPECT_EQ(screen, screens.size()) << log;
  return order;
}

TEST(Keys, EveryScreenOfTheTourHasAFocusOrderOfNamedControls) {
  for (const char* language : {"English", "Turkish"}) {
    std::string log;
    const auto order = FocusOrderOfTheTour(language, log);
    ASSERT_GE(order.size(), 1u) << log;
    for (const auto& [screen, stops] : order) {
      for (const Stop& s : stops) {
        const std::string own = s.path.substr(s.path.find_last_of('/') + 1);
        EXPECT_FALSE(s.name.empty()) << language << " " << screen << ": " << s.path << " has no name";
        EXPECT_NE(s.name, own) << language << " " << screen << ": " << s.path << " is read by its object's name";
      }
    }
  }
}

}  // namespace
