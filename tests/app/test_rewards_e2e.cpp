// The rewards through the scripted driver, headless, on the stand-in
// advertising SDK: a silver key for watching an advert after a question
// (after a first try whose advert fails to show), a turn of the prize wheel
// paid by an advert, a pass ticket from an advert that opens the dish it was
// asked for, and the banner that removing the adverts takes away, for this run
// and the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rewards/wheel_sectors.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

class RewardsEndToEnd : public ::testing::Test {
 protected:
  cqtest::GameRun Run(const std::string& script) {
    return cqtest::RunGame({"--headless", "--data-dir", dir.path() + "/game", "--seed", "11", "--script", "-"},
                           script);
  }
  static std::vector<std::string> Lines(const std::string& out, const std::string& start) {
    std::istringstream in(out);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
  }
  static int Field(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":");
    return at == std::string::npos ? -9999 : std::stoi(dump.substr(at + key.size() + 3));
  }
  // The key of an English prize text, from the language file.
  static std::string PrizeKeyOf(const std::string& text) {
    std::ifstream in(std::string(CQ_ASSETS_DIR) + "/Languages/en.txt");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("PRIZE", 0) == 0 && line.substr(line.find('=') + 1) == text) return line.substr(0, line.find('='));
    return "";
  }

  cqtest::TempDir dir;
};

TEST_F(RewardsEndToEnd, AnAdvertPaysASilverKeyAfterAQuestionAndAnotherTurnsThePrizeWheel) {
  const auto run = Run(
      "adverts no-fill interstitial\n"  // nothing between the question and its result
      "frames 80\ntap Tutorial/Button_Skip\ntap Button_Play\ntap Category_BASIC\n"
      "tap CategoryMenu_BASIC/Question_0\nframes 40\n"
      "tap Option1\ntap Option2\ntap Option4\nframes 2\n"  // the hamburger, perfect
      "expect ThreeStars active\nexpect ThreeStars/Button_AdSilverKey interactable\n"
      // A first try whose advert fails to show: the loading pop-up goes, the offer stays.
      "adverts fail-show\ntap ThreeStars/Button_AdSilverKey\nexpect LoadingPopUp active\nframes 1\n"
      "expect LoadingPopUp inactive\nexpect ThreeStars/Button_AdSilverKey interactable\n"
      "tap ThreeStars/Button_AdSilverKey\nexpect AdOverlay active\nexpect LoadingPopUp active\n"
      "seconds 5\ntap AdOverlay/Button_Close\nframes 1\n"
      "expect AdOverlay inactive\nexpect LoadingPopUp inactive\nframes 120\n"
      "expect-text SilverKeyPanel/Text_Amount 8/10\n"  // 5, 2 for the pass, 1 for the advert, all landed
      "expect ThreeStars/Button_AdSilverKey not-interactable\n"
      "tap ThreeStars/Button_Close\ntap CategoryMenu_BASIC/Button_Back\ntap MainMenu/Button_Wheel\nframes 40\n"
      "dump records\n"
      "expect WheelMenu/Button_Turn interactable\ntap WheelMenu/Button_Turn\n"
      "seconds 5\ntap AdOverlay/Button_Close\nframes 2\n"
      "expect WheelMenu/Button_Turn not-interactable\n"  // it spins
      "seconds 4.2\nexpect PrizePopUp active\ntree\n"
      "tap PrizePopUp/Button_Close\nexpect PrizePopUp inactive\nexpect WheelMenu/Button_Turn interactable\n"
      "dump records\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Lines(run.out, "line "), std::vector<std::string>{}) << "every tap lands";

  const auto game = Lines(run.out, "GameData ");
  const auto basic = Lines(run.out, "QuestionData[0] ");
  ASSERT_EQ(game.size(), 2u) << run.out;
  ASSERT_EQ(basic.size(), 2u);
  EXPECT_NE(basic[0].find("{\"questionInfo\":\"Info_Hamburger\",\"isQuestionAnswered\":true,\"isAdWatched\":true"),
            std::string::npos)
      << basic[0];

  // The wheel granted what its pop-up shows.
  const auto prize = Lines(run.out, "Canvas/PrizePopUp/Panel/Text_Prize ");
  ASSERT_EQ(prize.size(), 1u);
  const std::string text = prize[0].substr(prize[0].find('"') + 1, prize[0].rfind('"') - prize[0].find('"') - 1);
  const std::string key = PrizeKeyOf(text);
  const rewards::WheelSector* row = nullptr;
  for (const auto& s : rewards::kWheelSectors)
    if (key == s.prizeKey) row = &s;
  ASSERT_NE(row, nullptr) << text;
  SCOPED_TRACE(key);
  const int a = row->amount;
  const bool every = row->currency == rewards::kEveryHint;
  auto gained = [&](const char* field) { return Field(game[1], field) - Field(game[0], field); };
  const int silverWorth = Field(game[0], "maxSilverKey");
  EXPECT_EQ(gained("goldKey") * silverWorth + gained("currentSilverKey"),
            (row->currency == rewards::kSilverKey ? a : 0) + (row->currency == rewards::kGoldKey ? a * silverWorth : 0));
  EXPECT_EQ(gained("passTicket"), row->currency == rewards::kPassTicket ? a : 0);
  EXPECT_EQ(gained("hintCorrect"), row->currency == rewards::kHintCorrect || every ? a : 0);
  EXPECT_EQ(gained("hintFalse"), row->currency == rewards::kHintFalse || every ? a : 0);
  EXPECT_EQ(gained("hintInfo"), row->currency == rewards::kHintInfo || every ? a : 0);
}

// With no pass ticket left, the advert's ticket goes at once to the dish that asked for it, from its card's
// ticket offer or from its result's retry; the dish then plays as any other: its found counter follows the
// taps and the first back key leaves it.
TEST_F(RewardsEndToEnd, APassTicketFromAnAdvertOpensTheDishAndTheDishPlaysOn) {
  // The hamburger failed three times (the player's two tickets spent on retries), its result up.
  const std::string fail = "tap Option0\ntap Option3\ntap Option5\nframes 42\nexpect NoStars active\n";
  const std::string failedThrice =
      "adverts no-fill interstitial\n"
      "frames 80\ntap Tutorial/Button_Skip\ntap Button_Play\ntap Category_BASIC\n"
      "tap CategoryMenu_BASIC/Question_0\nframes 30\n" +
      fail + "tap NoStars/Button_Retry\nframes 30\n" + fail + "tap NoStars/Button_Retry\nframes 30\n" + fail +
      "expect-text PassKeyPanel/Text_Amount 0\n";
  struct Road {
    const char* name;
    const char* askForATicket;
  };
  const Road roads[] = {
      {"the card's ticket offer", "tap NoStars/Button_Close\ntap CategoryMenu_BASIC/Row_0/TicketPanel\n"},
      {"the result's retry", "tap NoStars/Button_Retry\n"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const auto run = Run(failedThrice + road.askForATicket +
                         "expect InsufficientPassTicket active\n"
                         "wait InsufficientPassTicket/Button_AdPassTicket interactable\n"
                         "tap InsufficientPassTicket/Button_AdPassTicket\nexpect AdOverlay active\n"
                         "seconds 5.5\ntap AdOverlay/Button_Close\nframes 30\n"
                         "expect AdOverlay inactive\nexpect InsufficientPassTicket inactive\n"
                         "expect QuestionMenu active\nexpect NoStars inactive\n"
                         "expect-text PassKeyPanel/Text_Amount 0\n"  // won and spent on the dish
                         "expect-text QuestionMenu/Progress/Text_Found 0/3\n"
                         "tap Option1\nframes 2\nexpect-text QuestionMenu/Progress/Text_Found 1/3\n"
                         "back\nframes 2\nexpect QuestionMenu inactive\nexpect CategoryMenu_BASIC active\n"
                         "quit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Lines(run.out, "line "), std::vector<std::string>{});
    std::filesystem::remove_all(dir.path() + "/game");
  }
}

TEST_F(RewardsEndToEnd, RemovingTheAdvertsTakesTheBannerAwayForThisRunAndTheNext) {
  const auto first = Run(
      "frames 80\ntap Tutorial/Button_Skip\n"
      "network off\nframes 5\nnetwork on\nframes 40\n"  // the banner comes with the returning network
      "expect AdBanner active\n"
      "tap StartMenu/Button_Settings\nexpect SettingsMenu/Button_RemoveAds interactable\n"
      "tap SettingsMenu/Button_RemoveAds\n"
      "expect AdBanner inactive\nexpect SettingsMenu/Button_RemoveAds not-interactable\n"
      "dump records\nquit\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_EQ(Lines(first.out, "line "), std::vector<std::string>{});
  const auto game = Lines(first.out, "GameData ");
  ASSERT_EQ(game.size(), 1u);
  EXPECT_NE(game[0].find("\"adsRemoved\":true"), std::string::npos);

  const auto second = Run(
      "frames 80\nnetwork off\nframes 5\nnetwork on\nframes 40\n"
      "expect AdBanner inactive\n"
      "tap StartMenu/Button_Settings\nexpect SettingsMenu/Button_RemoveAds not-interactable\n");
  EXPECT_EQ(second.status, 0) << second.out << second.err;
}

}  // namespace
