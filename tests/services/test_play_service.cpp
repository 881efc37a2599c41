// PlayService between the quiz and the game-services SDK: the set-up at the
// first run, every call dropped while the player is signed out, the star
// total at the moments the controller goes inactive or the game quits, and
// each cuisine's own achievement when it is opened with a gold key.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/game_services.h"
#include "quiz/quiz_fixture.h"
#include "services/play_service.h"

namespace {

// Writes down every request, as "what argument...", and answers the sign-in question as told.
class RecordingSdk : public engine::GameServices {
 public:
  // Set by the tests alone. SignInLocalPlayer reports success but leaves this as it is, so a test
  // that needs a signed-in player must set it.
  bool signedIn = false;
  std::vector<std::string> calls;
  engine::GameServicesClientConfig config;

  RecordingSdk() { config.hidePopups = true; }  // the set-up's configuration replaces it

  void Initialize(const engine::GameServicesClientConfig& c) override {
    config = c;
    calls.push_back("initialize");
  }
  void SetDebugLogging(bool on) override { calls.push_back(on ? "debug on" : "debug off"); }
  void Activate() override { calls.push_back("activate"); }
  void SignInLocalPlayer(Completion done) override {
    calls.push_back("sign in");
    // Completions run before the call returns and always report success, so these tests do not
    // reach what a caller does on failure.
    done(true);
  }
  bool IsLocalPlayerSignedIn() const override { return signedIn; }
  void ReportScore(int64_t score, const std::string& id, Completion done) override {
    calls.push_back("score " + std::to_string(score) + " " + id);
    done(true);
  }
  void ReportProgress(const std::string& id, double percent, Completion done) override {
    calls.push_back("progress " + id + " " + std::to_string(static_cast<int>(percent)));
    // The cast gives "100"; to_string on the double would give "100.000000". A fraction is cut
    // off, not rounded.
    done(true);
  }
  void IncrementAchievement(const std::string& id, int steps, Completion done) override {
    calls.push_back("increment " + id + " " + std::to_string(steps));
    done(true);
  }
  void ShowLeaderboardUI() override { calls.push_back("leaderboard screen"); }
  void ShowAchievementsUI() override { calls.push_back("achievements screen"); }

  // Hands over the calls and leaves the list empty, so each check sees only what came after the
  // previous Take.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }
};

class PlayServiceTest : public cqtest::QuizTest {
 protected:
  PlayServiceTest() {
    // The engine gets only a pointer to a member of this fixture. It is set before any test calls
    // Start, because the service sets the SDK up in its first run.
    engine->SetGameServices(&sdk);
    ids.leaderboard_highscores = "CgkIboardEAIQAA";
    ids.achievement_turkish_cuisine = "CgkIturkishEAIQAQ";
    ids.achievement_japanese_cuisine = "CgkIjapanEAIQAg";
    // Runs when the scene is built, not here. Through this it reads ids as they are at that
    // moment, so a test could still change them before Start.
    addManagers = [this](engine::Scene& s) {
      auto& play = s.CreateObject("PlayService").AddComponent<services::PlayService>();
      play.ids = ids;
      play.gameData = &records.gameData;
    };
  }
  void TearDown() override {
    // The order matters. The base ends the game first, while the SDK is still there to take the
    // last score. The pointer is then cleared because sdk, a member of the derived class, is
    // destroyed before the engine held by the base.
    QuizTest::TearDown();
    engine->SetGameServices(nullptr);
  }
  // Spends a gold key on the second cuisine entry, standing for the cuisine with this index.
  void OpenCuisine(int categoryIndex) {
    // Given anew for each opening, so a test can open cuisines repeatedly without running out of
    // keys.
    player().goldKey = 1;
    // One entry serves for any cuisine: its index is overwritten before the controller is pointed
    // at it, and keeps the new value afterwards.
    categoryEntries[1]->categoryIndex = categoryIndex;
    game().cb = categoryEntries[1];
    game().SpendGoldKeyForCategory();
  }
  // The controller goes inactive and active again.
  void ControllerOffAndOn() {
    // Going inactive is what sends the score. Coming back sends nothing and leaves the controller
    // running for the next step.
    game().SetEnabled(false);
    game().SetEnabled(true);
  }

  RecordingSdk sdk;
  services::GPGSIds ids;
};

TEST_F(PlayServiceTest, TheFirstRunSetsTheSdkUpInOrderAndSignsNobodyIn) {
  Start();
  EXPECT_EQ(sdk.Take(), (std::vector<std::string>{"initialize", "debug on", "activate"}));
  EXPECT_EQ(sdk.config, engine::GameServicesClientConfig{}) << "nothing asked beyond the default";
  Frames(30);
  // Take emptied the list above, so this shows that thirty more frames neither repeat the set-up
  // nor sign the player in.
  EXPECT_TRUE(sdk.Take().empty());
  services::PlayService::Instance->SignIn();
  EXPECT_EQ(sdk.Take(), std::vector<std::string>{"sign in"});
}

TEST_F(PlayServiceTest, EachCallReachesTheSdkOnlyWhileSignedIn) {
  Start();
  // Drops the set-up calls, which would otherwise count against the first case.
  sdk.Take();
  player().currentStars = 12;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* signedInCall;
  };
  const Case cases[] = {
      {"controller inactive", [this] { ControllerOffAndOn(); }, "score 12 CgkIboardEAIQAA"},
      {"leaderboard", [this] { game().ShowLeaderboard(); }, "leaderboard screen"},
      {"achievements", [this] { game().ShowAchievements(); }, "achievements screen"},
      {"cuisine opened", [this] { OpenCuisine(1); }, "progress CgkIturkishEAIQAQ 100"},
      {"unlock", [] { services::PlayService::UnlockAchievement("CgkIx"); }, "progress CgkIx 100"},
      {"increment", [] { services::PlayService::IncrementAchievement("CgkIx", 3); }, "increment CgkIx 3"},
  };
  // Signed out comes first on purpose: if dropped calls were held back and sent later, the
  // signed-in pass would find more than the one call it expects for a case.
  for (const bool signedIn : {false, true}) {
    sdk.signedIn = signedIn;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (signedIn ? ", signed in" : ", signed out"));
      c.call();
      EXPECT_EQ(sdk.Take(), signedIn ? std::vector<std::string>{c.signedInCall} : std::vector<std::string>{});
    }
  }
}

TEST_F(PlayServiceTest, ACuisineOpenedWhileSignedOutIsNotUnlockedLater) {
  Start();
  OpenCuisine(1);
  sdk.Take();
  sdk.signedIn = true;
  Frames(10);
  ControllerOffAndOn();
  // The list is not empty here, since the controller going inactive has sent a score. Only a
  // progress call would mean that the earlier opening had been remembered.
  for (const std::string& call : sdk.Take()) EXPECT_EQ(call.find("progress"), std::string::npos) << call;
}

TEST_F(PlayServiceTest, OpeningACuisineUnlocksItsOwnAchievementAndAgainWhenRepeated) {
  Start();
  sdk.signedIn = true;
  sdk.Take();
  struct Case {
    int categoryIndex;
    std::vector<std::string> calls;
  };
  // Index 2 gives the Japanese achievement and 1 the Turkish one, while 0 and 11 give none. The
  // second Case{1} shows that a repeat is sent again and not filtered out.
  for (const Case& c : {Case{2, {"progress CgkIjapanEAIQAg 100"}}, Case{0, {}}, Case{1, {"progress CgkIturkishEAIQAQ 100"}},
                        Case{1, {"progress CgkIturkishEAIQAQ 100"}}, Case{11, {}}}) {
    SCOPED_TRACE(c.categoryIndex);
    OpenCuisine(c.categoryIndex);
    EXPECT_EQ(sdk.Take(), c.calls);
  }
}

TEST_F(PlayServiceTest, TheScoreIsTheStarTotalWhenTheControllerGoesInactiveOrTheGameQuits) {
  Start();
  sdk.signedIn = true;
  sdk.Take();
  player().currentStars = 7;
  Frames(5);
  EXPECT_TRUE(sdk.Take().empty()) << "no score while the controller runs";
  ControllerOffAndOn();
  EXPECT_EQ(sdk.Take(), std::vector<std::string>{"score 7 CgkIboardEAIQAA"});
  player().currentStars = 10;  // earned later in the run: only at the next such moment
  Frames(5);
  EXPECT_TRUE(sdk.Take().empty());
  engine->Shutdown();  // the quit moment, then the scene ends and the controller goes inactive
  EXPECT_EQ(sdk.Take(), (std::vector<std::string>{"score 10 CgkIboardEAIQAA", "score 10 CgkIboardEAIQAA"}));
}

TEST_F(PlayServiceTest, AReloadOfTheSceneSendsTheScoreAndTheNewServiceSetsTheSdkUpAgain) {
  Start();
  sdk.signedIn = true;
  player().currentStars = 4;
  sdk.Take();
  // The old controller goes inactive as its scene ends, so its score comes before the new
  // service's three set-up calls.
  scene().LoadScene(0);
  Frames(2);
  EXPECT_EQ(sdk.Take(), (std::vector<std::string>{"score 4 CgkIboardEAIQAA", "initialize", "debug on", "activate"}));
  ASSERT_NE(services::PlayService::Instance, nullptr);
  // The reload replaces the service object and does not add a second one beside it.
  EXPECT_EQ(scene().FindAll("PlayService").size(), 1u);
}

TEST(GPGSIds, SettingsOverrideThePlaceholdersAndBadEntriesAreLoggedAndLeftOut) {
  // Must outlive cases, whose rows hold c_str pointers into its strings.
  const services::GPGSIds defaults;
  struct Case {
    const char* settings;
    const char* leaderboard;  // expected leaderboard_highscores
    const char* thai;         // expected achievement_thai_cuisine
    int errors;
  };
  // An absent section is no error, but one that is not an object counts once and leaves every
  // default. Inside it each bad entry counts by itself: 5 and the empty string make two, as do the
  // id with a space and the unknown name achievement_thai.
  const Case cases[] = {
      {R"({})", defaults.leaderboard_highscores.c_str(), defaults.achievement_thai_cuisine.c_str(), 0},
      {R"({"gameServices": {"leaderboard_highscores": "CgkIreal-1_EAIQAQ", "achievement_thai_cuisine": "CgkIthaiEAIQCQ"}})",
       "CgkIreal-1_EAIQAQ", "CgkIthaiEAIQCQ", 0},
      {R"({"gameServices": ["CgkIx"]})", defaults.leaderboard_highscores.c_str(), defaults.achievement_thai_cuisine.c_str(), 1},
      {R"({"gameServices": {"leaderboard_highscores": 5, "achievement_thai_cuisine": ""}})",
       defaults.leaderboard_highscores.c_str(), defaults.achievement_thai_cuisine.c_str(), 2},
      {R"({"gameServices": {"leaderboard_highscores": "Cgk I", "achievement_thai": "CgkIthaiEAIQCQ"}})",
       defaults.leaderboard_highscores.c_str(), defaults.achievement_thai_cuisine.c_str(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    engine::Log log;
    log.SetStderr(false);
    int errors = 0;
    // Adds one for each line at Error level and nothing for the others; the text is not looked at.
    log.SetCapture([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    const auto ids = services::GPGSIds::FromSettings(nlohmann::json::parse(c.settings), log);
    EXPECT_EQ(ids.leaderboard_highscores, c.leaderboard);
    EXPECT_EQ(ids.achievement_thai_cuisine, c.thai);
    // No row names this constant, so it must keep its default whatever happens to the entries
    // beside it.
    EXPECT_EQ(ids.achievement_turkish_cuisine, defaults.achievement_turkish_cuisine);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST(GPGSIds, EachConstantHasItsOwnPlaceholderInThePlatformsForm) {
  const services::GPGSIds ids;
  std::set<std::string> seen;
  for (const auto& c : services::GPGSIds::Constants()) {
    // Each constant pairs a name with a pointer to a member, which is applied here to read that id
    // from the object.
    const std::string& value = ids.*c.value;
    EXPECT_TRUE(seen.insert(value).second) << c.name << " shares " << value;
    // With a start position of 0, rfind can match only at the front, so this tests the prefix.
    EXPECT_EQ(value.rfind("CgkI", 0), 0u) << c.name;
    EXPECT_EQ(value.size(), 18u) << c.name;
    // Compares addresses: Find must return the member itself, not an equal string from elsewhere.
    EXPECT_EQ(ids.Find(c.name), &value);
  }
  EXPECT_EQ(ids.Find("achievement_basic_cuisine"), nullptr);
}

}  // namespace
