// The whole game through the scripted driver, headless, as a player plays it:
// a new player's first minutes, a second start in the same data folder, the
// back key in the frame of a dish's last pick, a start without network, the language switch, a reset, and the game services
// from the sign-in to their screens after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "records/starting_records.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

const char* kResultFor[] = {"ThreeStars", "TwoStars", "OneStars"};

class PlayEndToEnd : public ::testing::Test {
 protected:
  PlayEndToEnd() {
    engine::EngineConfig config;
    config.dataPath = dir.path() + "/scratch";
    config.assetsPath = CQ_ASSETS_DIR;
    engine::Engine e(config);
    e.log().SetStderr(false);
    records::LoadStartingRecords(e.resources(), e.log(), shipped);
  }
  cqtest::GameRun Run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.path() + "/game", "--seed", "5", "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    // These plays are about the quiz: no interstitial advert comes between a question and its result.
    return cqtest::RunGame(args, "adverts no-fill interstitial\n" + script);
  }
  // Taps of question n of cuisine c: `wrong` wrong options first (or three to fail), then the right ones.
  std::string Answer(int c, int n, int wrong) const {
    const auto& ids = shipped.questionData[static_cast<size_t>(c)].questions[static_cast<size_t>(n)].correctAnswerID;
    std::ostringstream s;
    int w = 0;
    for (int k = 0; k < 6 && w < wrong; ++k)
      if (ids[static_cast<size_t>(k)] == 0) {
        s << "tap Option" << k << "\n";
        ++w;
      }
    if (wrong < 3)
      for (int k = 0; k < 6; ++k)
        if (ids[static_cast<size_t>(k)] != 0) s << "tap Option" << k << "\n";
    s << "frames 1\n";
    return s.str();
  }
  std::string Passed(int wrong) const { return std::string("expect ") + kResultFor[wrong] + " active\n"; }
  static std::string Field(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":");
    if (at == std::string::npos) return "?";
    const size_t start = at + key.size() + 3;
    return dump.substr(start, dump.find_first_of(",}", start) - start);
  }

  cqtest::TempDir dir;
  records::GameRecords shipped;
};

TEST_F(PlayEndToEnd, ANewPlayersFirstMinutesAndASecondStart) {
  std::ostringstream s;
  s << "frames 80\n"  // the intro; then the tutorial, once, by itself
       "expect Tutorial active\n"
       "expect Tutorial/Button_Previous inactive\n"
       "tap Tutorial/Button_Next\ntap Tutorial/Button_Next\ntap Tutorial/Button_Next\n"
       "expect Tutorial/Button_Next inactive\n"
       "tap Tutorial/Button_Close\n"
       "expect Tutorial inactive\n"
       "tap Button_Play\nexpect MainMenu active\nexpect CurrencyPanel active\n"
       "expect-text SilverKeyPanel/Text_Amount 5/10\n"
       "tap Category_BASIC\nexpect CategoryMenu_BASIC active\n"
       "tap CategoryMenu_BASIC/Question_0\nexpect QuestionMenu active\n";
  // Every BASIC question: a fail and a retry on question 1, wrong taps here and there.
  const int wrongTaps[] = {0, 1, 2, 0, 1, 0, 0, 2, 1, 0};
  for (int n = 0; n < 10; ++n) {
    if (n == 1) {
      s << Answer(0, 1, 3) << "expect NoStars active\n"
        << "tap NoStars/Button_Retry\nexpect NoStars inactive\nexpect-text PassKeyPanel/Text_Amount 1\n";
    }
    s << Answer(0, n, wrongTaps[n]) << Passed(wrongTaps[n]) << "tap " << kResultFor[wrongTaps[n]] << "/Button_Next\n";
  }
  // After the last question the cuisine's screen is back, every entry finished.
  s << "expect CategoryMenu_BASIC active\nexpect CategoryMenu_BASIC/Question_9 not-interactable\n"
       "dump records\n"
       "tap CategoryMenu_BASIC/Button_Back\nexpect MainMenu active\n"
       "tap MainMenu/Category_TURKISH/KeyButton\nexpect SpendGoldKey active\n"
       "tap SpendGoldKey/Button_Confirm\nexpect SpendGoldKey inactive\n"
       "expect MainMenu/Category_TURKISH/KeyButton inactive\n"
       "tap Category_TURKISH\nexpect CategoryMenu_TURKISH active\n"
       "dump records\nquit\n";
  const auto first = Run(s.str());
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  std::istringstream lines(first.out);
  std::vector<std::string> game;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("GameData ", 0) == 0) game.push_back(line);
  ASSERT_EQ(game.size(), 2u) << first.out;
  // Stars: 3+2+... = 3 * (wrong 0) + 2 * (wrong 1) + 1 * (wrong 2), all first passes.
  EXPECT_EQ(Field(game[0], "currentStars"), "23");
  // 5 to start, + 2/1/0 a pass = 5 + 13 = 18: one gold key made, 8 left over.
  EXPECT_EQ(Field(game[0], "goldKey"), "1");
  EXPECT_EQ(Field(game[0], "currentSilverKey"), "8");
  EXPECT_EQ(Field(game[0], "passTicket"), "1");
  EXPECT_EQ(Field(game[0], "isNoob"), "false");
  EXPECT_EQ(Field(game[1], "goldKey"), "0");
  EXPECT_NE(first.out.find("{\"category\":1,\"hasBought\":true"), std::string::npos);

  // A second start in the same folder finds all of it, and the tutorial doesn't show itself again.
  const auto second = Run(
      "frames 80\nexpect Tutorial inactive\n"
      "tap Button_Play\nexpect-text StarsPanel/Text_Amount 23\nexpect-text SilverKeyPanel/Text_Amount 8/10\n"
      "expect MainMenu/Category_TURKISH/KeyButton inactive\n"
      "tap Category_BASIC\nexpect CategoryMenu_BASIC/Question_3 not-interactable\n"
      "expect CategoryMenu_BASIC/Row_3/Stars3 active\n"
      "expect CategoryMenu_BASIC/Row_3/TicketPanel inactive\n"
      "expect CategoryMenu_BASIC/Row_7/Stars1 active\n"
      "expect CategoryMenu_BASIC/Row_7/TicketPanel active\n"
      "expect CategoryMenu_BASIC/Row_7/Text_Info active\n");
  EXPECT_EQ(second.status, 0) << second.out << second.err;
}

TEST_F(PlayEndToEnd, TheBackKeyClosesTheTutorialAndTheResetQuestionNotTheGame) {
  const auto run = Run(
      "frames 80\nexpect Tutorial active\n"
      "back\nframes 1\nexpect Tutorial inactive\nexpect StartMenu active\n"
      "tap StartMenu/Button_Settings\ntap SettingsMenu/Button_Reset\nexpect ResetConfirm active\n"
      "back\nframes 1\nexpect ResetConfirm inactive\nexpect SettingsMenu active\n"
      "back\nframes 1\nexpect StartMenu active\n"
      "back\nframes 1\n"
      "expect StartMenu active\n");  // the last back quits: nothing after it runs
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// The back key in the same frame as the pick that ends the dish: the pick counts first, so the dish ends with
// its result and the back key leaves it for the cuisine's list, whose card shows the finished dish.
TEST_F(PlayEndToEnd, TheBackKeyWithTheLastPickLeavesAFinishedDish) {
  struct Case {
    const char* name;
    std::string picks;  // the hamburger: right 1 2 4, wrong 0 3 5; the last pick goes with the back key
    const char* badge;
    bool ticketOffer;
  };
  const Case cases[] = {
      {"the third right pick", "tap Option1\ntap Option2\nback\ntap Option4\n", "Stars3", false},
      {"the third wrong pick", "tap Option0\ntap Option3\nback\ntap Option5\n", "Stars0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Run("frames 80\ntap Tutorial/Button_Skip\ntap Button_Play\ntap Category_BASIC\n"
                         "tap CategoryMenu_BASIC/Question_0\nframes 30\n" +
                         c.picks +
                         "frames 5\n"
                         "expect QuestionMenu inactive\nexpect CategoryMenu_BASIC active\n"
                         "expect ThreeStars inactive\nexpect NoStars inactive\n"
                         "expect CategoryMenu_BASIC/Row_0/" + c.badge + " active\n"
                         "expect CategoryMenu_BASIC/Row_0/TicketPanel " + (c.ticketOffer ? "active" : "inactive") +
                         "\nexpect CategoryMenu_BASIC/Question_0 not-interactable\n"
                         // Nothing left over: the next back key goes on to the cuisines.
                         "back\nframes 2\nexpect MainMenu active\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    std::filesystem::remove_all(dir.path() + "/game");
  }
}

TEST_F(PlayEndToEnd, WithoutNetworkTheGameWaitsAndStartsWhenItReturns) {
  const auto run = Run(
      "network off\nframes 90\n"
      "expect InternetConnection active\nexpect Tutorial inactive\n"  // nothing starts: no intro, no tutorial
      "tap Button_Play\nexpect MainMenu inactive\n"                  // the pop-up lies over everything
      "network on\nframes 2\n"
      "expect InternetConnection inactive\nexpect StartMenu active\n"
      "frames 80\nexpect Tutorial active\n");                         // the game started afresh
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("No Internet Connection!"), std::string::npos);
  EXPECT_NE(run.out.find("tap Button_Play did nothing: it is covered by Canvas/InternetConnection"), std::string::npos)
      << run.out;
}

TEST_F(PlayEndToEnd, TheLanguageSwitchShowsTurkishAfterTheReload) {
  const auto run = Run(
      "frames 80\ntap Tutorial/Button_Skip\n"
      "expect-text StartMenu/Button_Play/Text Play\n"
      "tap StartMenu/Button_Settings\nchoose LanguageChooser 1\nframes 2\n"
      "expect StartMenu active\n"
      "expect-text StartMenu/Text_Title Mutfak Bilmecesi\n"
      "expect-text StartMenu/Button_Play/Text Oyna\n"
      "tap StartMenu/Button_Play\nframes 1\n"
      "expect-text MainMenu/Category_BASIC/Text_Name Dünya Klasikleri\n"
      "expect Tutorial inactive\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The choice stays for the next start.
  const auto next = Run("frames 2\nexpect-text StartMenu/Button_Settings/Text Ayarlar\n");
  EXPECT_EQ(next.status, 0) << next.out << next.err;
}

TEST_F(PlayEndToEnd, AResetAsksFirstThenReturnsToTheFirstState) {
  std::ostringstream s;
  s << "frames 80\ntap Tutorial/Button_Skip\ntap Button_Play\ntap Category_BASIC\n"
       "tap CategoryMenu_BASIC/Question_0\n"
    << Answer(0, 0, 0) << Passed(0)
    << "tap ThreeStars/Button_Close\ntap CategoryMenu_BASIC/Button_Back\ntap MainMenu/Button_Back\n"
       "tap StartMenu/Button_Settings\ntap SettingsMenu/Button_Reset\nexpect ResetConfirm active\n"
       "tap ResetConfirm/Button_Close\nexpect ResetConfirm inactive\n"
       "frames 90\nexpect-text StarsPanel/Text_Amount 3\n"  // the stars have landed; cancelled: nothing changed
       "tap SettingsMenu/Button_Reset\ntap ResetConfirm/Button_Confirm\nframes 2\n"
       "expect StartMenu active\nexpect SettingsMenu inactive\n"
       "expect-text StarsPanel/Text_Amount 0\nexpect-text SilverKeyPanel/Text_Amount 5/10\n"
       "frames 80\nexpect Tutorial active\n"  // the first state: a new player again
       "dump records\n";
  const auto run = Run(s.str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\"isQuestionAnswered\":false,\"isAdWatched\":false,\"isQuestionPlayedMoreThanOne\":false,"
                         "\"infoHintHasUsed\":false,\"questionPoint\":0"), std::string::npos);
  EXPECT_EQ(run.out.find("\"questionPoint\":3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"savedReset\":true"), std::string::npos);
}

TEST_F(PlayEndToEnd, SignedInACuisinesAchievementAndTheStarsAreOnTheServicesScreensAfterARestart) {
  // The game's own identifiers from the settings file stand in place of the placeholders.
  const std::string config = dir.path() + "/config.json";
  std::ofstream(config) << R"({"gameServices": {"leaderboard_highscores": "CgkIcuisineEAIQAA",
                                "achievement_japanese_cuisine": "CgkIcuisineEAIQAg"}})";
  std::ostringstream s;
  s << "frames 80\ntap Tutorial/Button_Skip\ntap StartMenu/Button_Settings\n"
       "tap SettingsMenu/Button_SignIn\ntap SettingsMenu/Button_Back\n"
       "tap StartMenu/Button_Play\ntap Category_BASIC\ntap CategoryMenu_BASIC/Question_0\n";
  // Three first passes without a wrong tap: 9 stars, and 6 silver keys complete the set that makes a gold key.
  for (int n = 0; n < 3; ++n) s << Answer(0, n, 0) << Passed(0) << "tap ThreeStars/Button_" << (n < 2 ? "Next" : "Close") << "\n";
  s << "tap CategoryMenu_BASIC/Button_Back\n"
       "tap MainMenu/Category_JAPAN/KeyButton\ntap SpendGoldKey/Button_Confirm\n"
       "expect MainMenu/Category_JAPAN/KeyButton inactive\nframes 90\nexpect-text StarsPanel/Text_Amount 9\nquit\n";
  const auto first = Run(s.str(), {"--config", config});
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_EQ(first.out, "") << "every tap landed";

  const auto second = Run(
      "frames 80\ntap StartMenu/Button_Settings\n"
      "tap SettingsMenu/Button_Leaderboard\n"
      "expect-text LeaderboardScreen/LEADERBOARD_HIGHSCORES/Text_Score 9\n"
      "expect-text LeaderboardScreen/LEADERBOARD_HIGHSCORES/Text_Standing Rank 1 of 1\n"
      "tap LeaderboardScreen/Button_Close\n"
      "tap SettingsMenu/Button_Achievements\n"
      "tap SettingsMenu/Button_Back\n"  // under the screen: it takes the tap
      "expect-text AchievementsScreen/Text_Count 1 of 10 unlocked\n"
      "expect-text AchievementsScreen/ACHIEVEMENT_JAPANESE_CUISINE/Text_Name Japanese Cuisine\n"
      "expect-text AchievementsScreen/ACHIEVEMENT_JAPANESE_CUISINE/Text_State Unlocked\n"
      "expect-text AchievementsScreen/ACHIEVEMENT_TURKISH_CUISINE/Text_State Locked\n"
      "back\nframes 1\nexpect SettingsMenu active\n"  // the back key closed the screen, not the settings
      "tap SettingsMenu/Button_Back\nexpect StartMenu active\n",
      {"--config", config});
  EXPECT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_EQ(second.out,
            "line 9: tap SettingsMenu/Button_Back did nothing: it is covered by AchievementsScreen, which took the tap\n");
  EXPECT_NE(second.err.find("<Game Services SDK> Active; the local player is signed in"), std::string::npos)
      << second.err;

  // The service's file names the game's own identifiers.
  std::ifstream file(dir.path() + "/game/game_services.json");
  std::stringstream kept;
  kept << file.rdbuf();
  EXPECT_NE(kept.str().find("\"CgkIcuisineEAIQAg\""), std::string::npos) << kept.str();
  EXPECT_NE(kept.str().find("\"CgkIcuisineEAIQAA\""), std::string::npos) << kept.str();
  EXPECT_EQ(kept.str().find("CgkIAAAAAAAAEAIQAg"), std::string::npos) << "no placeholder";
}

}  // namespace
