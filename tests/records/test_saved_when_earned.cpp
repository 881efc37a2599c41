// What the player earns or spends is on disk as soon as it is in the records,
// through the game binary itself: after each way of earning or spending, with
// no focus loss, pause or quit, the save files hold exactly what the records
// say, and a game killed then (SIGKILL, as a crash or the phone's task killer)
// starts again with all of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save_test_support.h"
#include "support/live_game.h"

namespace {

using namespace records_test;
using cqtest::LiveGame;

std::string StoredText(const std::string& path) {
  return records::DecodeStringStream(ReadBytes(path), nullptr).value_or("(missing or damaged)");
}

// The value of a key in a dumped record's JSON ("?" when it has none).
std::string Field(const std::string& dump, const std::string& key) {
  const size_t at = dump.find("\"" + key + "\":");
  if (at == std::string::npos) return "?";
  const size_t start = at + key.size() + 3;
  return dump.substr(start, dump.find_first_of(",}", start) - start);
}

struct EarnedCase {
  const char* name;
  std::function<void(records::GameData&)> before;  // the player record a first run left
  std::string script;                               // from the start screen
  std::function<void(const std::vector<std::string>&)> check;  // the dump of the records afterwards
};

// One dish of World Classics: the hamburger, whose correct options are 1, 2 and 4.
const char* kToTheHamburger =
    "tap Button_Play\ntap Category_BASIC\ntap CategoryMenu_BASIC/Question_0\nframes 40\n";
const char* kThreeWrong = "tap Option0\ntap Option3\ntap Option5\nframes 2\nexpect NoStars active\n";

TEST(SavedWhenEarned, EveryWayOfEarningOrSpendingIsOnDiskAtOnceAndOutlivesAKill) {
  const EarnedCase cases[] = {
      {"a dish passed, and ten silver keys made a gold key", {},
       std::string(kToTheHamburger) + "tap Option1\ntap Option2\ntap Option4\nframes 2\nexpect ThreeStars active\n",
       [](const std::vector<std::string>& d) {
         EXPECT_EQ(Field(d[0], "currentStars"), "3");
         EXPECT_EQ(Field(d[0], "goldKey"), "2");
         EXPECT_EQ(Field(d[0], "currentSilverKey"), "1");
         EXPECT_EQ(Field(d[2], "questionPoint"), "3");
       }},
      {"a dish failed and its retry paid", {},
       std::string(kToTheHamburger) + kThreeWrong + "tap NoStars/Button_Retry\nexpect NoStars inactive\n",
       [](const std::vector<std::string>& d) {
         EXPECT_EQ(Field(d[0], "passTicket"), "0");
         EXPECT_EQ(Field(d[2], "isQuestionAnswered"), "false");
       }},
      {"a failed dish reopened with a pass ticket", {},
       std::string(kToTheHamburger) + kThreeWrong +
           "tap NoStars/Button_Close\nexpect CategoryMenu_BASIC active\n"
           "tap CategoryMenu_BASIC/Row_0/TicketPanel\ntap SpendPassTicket/Button_Confirm\nexpect QuestionMenu active\n",
       [](const std::vector<std::string>& d) {
         EXPECT_EQ(Field(d[0], "passTicket"), "0");
         EXPECT_EQ(Field(d[2], "isQuestionAnswered"), "false");
       }},
      {"a hint used", {}, std::string(kToTheHamburger) + "tap HintCorrect\n",
       [](const std::vector<std::string>& d) { EXPECT_EQ(Field(d[0], "hintCorrect"), "0"); }},
      {"a cuisine opened with a gold key", {},
       "tap Button_Play\ntap MainMenu/Category_TURKISH/KeyButton\ntap SpendGoldKey/Button_Confirm\n"
       "expect MainMenu/Category_TURKISH/KeyButton inactive\n",
       [](const std::vector<std::string>& d) {
         EXPECT_EQ(Field(d[0], "goldKey"), "0");
         EXPECT_NE(d[1].find("{\"category\":1,\"hasBought\":true"), std::string::npos) << d[1];
       }},
      {"a rewarded advert paid", {},
       "tap Button_Play\ntap MainMenu/Button_Shop\nframes 40\ntap Offer_SilverKey/Button_Watch\nseconds 5\n"
       "tap AdOverlay/Button_Close\nframes 2\nexpect AdOverlay inactive\n",
       [](const std::vector<std::string>& d) {
         EXPECT_EQ(Field(d[0], "goldKey"), "2");  // the tenth silver key made a gold key
         EXPECT_EQ(Field(d[0], "currentSilverKey"), "0");
       }},
      {"the prize wheel's prize", {},
       "tap Button_Play\ntap MainMenu/Button_Wheel\nframes 40\ntap WheelMenu/Button_Turn\nseconds 5\n"
       "tap AdOverlay/Button_Close\nframes 2\nseconds 4.2\nexpect PrizePopUp active\n",
       [](const std::vector<std::string>& d) {
         // Whatever the prize, the player holds more than before (a gold key is worth ten silver ones).
         int worth = 10 * std::stoi(Field(d[0], "goldKey"));
         for (const char* key : {"currentSilverKey", "passTicket", "hintCorrect", "hintFalse", "hintInfo"})
           worth += std::stoi(Field(d[0], key));
         EXPECT_GT(worth, 10 + 9 + 1 + 1) << d[0];
       }},
      {"the volume set", {}, "tap StartMenu/Button_Settings\nslide VolumeSlider 0.25\n",
       [](const std::vector<std::string>& d) { EXPECT_NE(Field(d[0], "volume"), "0") << d[0]; }},
      {"the tutorial shown by itself", [](records::GameData& g) { g.isNoob = true; },
       "expect Tutorial active\n",
       [](const std::vector<std::string>& d) { EXPECT_EQ(Field(d[0], "isNoob"), "false"); }},
  };
  for (const EarnedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // A player who has played before: past the tutorial, with a gold key, a pass ticket, a hint and nine
    // silver keys of ten.
    records::GameData player;
    player.userId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    player.savedReset = true;
    player.isNoob = false;
    player.goldKey = 1;
    player.passTicket = 1;
    player.hintCorrect = 1;
    player.currentSilverKey = 9;
    if (c.before) c.before(player);
    WriteBytes(SavePath(data, "game_data", "gamedata.txt"), records::EncodeStringStream(records::ToJson(player)));

    std::vector<std::string> dump;
    {
      LiveGame game(data);
      // Changes are saved at most every quarter of a second: the last one is on disk after that.
      game.Send("adverts no-fill interstitial\nframes 80\n" + c.script + "seconds 0.3\n");
      dump = game.DumpRecords();
      ASSERT_EQ(dump.size(), 13u) << game.Log();
      c.check(dump);
      EXPECT_EQ(dump[0], "GameData " + StoredText(SavePath(data, "game_data", "gamedata.txt")));
      EXPECT_EQ(dump[1], "CategoryData " + StoredText(SavePath(data, "game_data", "categorydata.txt")));
      for (int i = 0; i < 11; ++i)
        EXPECT_EQ(dump[2 + static_cast<size_t>(i)],
                  "QuestionData[" + std::to_string(i) + "] " +
                      StoredText(SavePath(data, "game_data", "questiondata" + std::to_string(i) + ".txt")));
      game.Kill();
      EXPECT_EQ(game.Log().find("[error]"), std::string::npos) << game.Log();
    }
    LiveGame again(data);
    EXPECT_EQ(again.DumpRecords(), dump) << "the next start has everything the killed run earned";
    EXPECT_EQ(again.Quit(), 0);
  }
}

}  // namespace
