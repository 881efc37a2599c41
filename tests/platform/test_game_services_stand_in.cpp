// The game-services stand-in: activation and sign-in by the network, what it
// keeps of scores and achievements (and keeps across a restart, or as much
// of it as a damaged file still holds), its marked log lines, and its two
// screens over the game, which take the taps and the back key until closed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/game_services_stand_in.h"
#include "support/engine_fixture.h"

namespace {

// Counts the frames in which a component saw the back key.
class BackKeyProbe : public engine::ComponentOf<BackKeyProbe> {
 public:
  static constexpr const char* kTypeName = "BackKeyProbe";
  int seen = 0;
  void Update() override { seen += engine().input().GetKeyDown(engine::Key::Escape); }
};

// S5 is the only entry with a step count, so it alone can be incremented; its five steps make each
// one worth 20 percent. A1 and A2 are plain, and the tests use them to check that steps are
// refused there.
platform::GameServicesRegistration Registration() {
  platform::GameServicesRegistration r;
  r.leaderboards = {{"L1", "BOARD"}};
  r.achievements = {{"A1", "FIRST"}, {"A2", "SECOND"}, {"S5", "STEPS", 5}};
  return r;
}

class StandIn : public cqtest::EngineTest {
 protected:
  StandIn() {
    StartWith([this](engine::Scene& s) {
      engine::Object& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      probe = &canvas.AddComponent<BackKeyProbe>();
      engine::Object& under = canvas.AddChild("Under");
      // Stretched from corner to corner, so a screen shown over the game also lies over the spot
      // that is tapped.
      under.rect.anchorMin = {0, 0};
      under.rect.anchorMax = {1, 1};
      under.AddComponent<engine::Image>();
      under.AddComponent<engine::Button>().onClick.AddListener([this] { ++underTaps; });
    });
    sdk = Make();
  }
  std::unique_ptr<platform::StandInGameServices> Make() {
    auto made = std::make_unique<platform::StandInGameServices>(*engine, Registration(), [](const std::string& key) {
      return key == "GS_UNLOCKED_COUNT" ? std::string("{0} of {1}") : "<" + key + ">";
    });
    engine->SetGameServices(made.get());
    return made;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine->SetGameServices(nullptr);
  }
  // No frame is needed afterwards. The sign-in takes effect at once, and only the answer to a
  // completion waits for the next frame, so tests can send requests straight away.
  void ActiveAndSignedIn() {
    sdk->Activate();
    sdk->SignInLocalPlayer({});
  }
  // Asks, then plays the frame in which the answer arrives; nullopt while none came.
  std::optional<bool> Outcome(const std::function<void(engine::GameServices::Completion)>& request) {
    // The completion writes to this local variable, so the answer has to arrive within the one
    // frame played below.
    std::optional<bool> outcome;
    request([&](bool success) { outcome = success; });
    EXPECT_FALSE(outcome.has_value()) << "answered before the next frame";
    Frames(1);
    return outcome;
  }
  // Problems come back as text instead of ending the test, so a failed comparison shows the
  // reason: a missing object gives "<0 objects>", and a screen that was opened twice would give
  // "<2 objects>".
  std::string TextOf(const std::string& path) {
    const auto found = scene().FindAll(path);
    if (found.size() != 1) return "<" + std::to_string(found.size()) + " objects>";
    const auto* label = found[0]->GetComponent<engine::Label>();
    return label ? label->text() : "<no label>";
  }
  // Plays one frame so that the queued tap is carried out. Inactive is also the result if no
  // answer came in that frame, and a path that matches nothing throws at the lookup.
  engine::TapResult Tap(const std::string& path) {
    engine::TapResult result = engine::TapResult::Inactive;
    engine->QueueTapOn(*scene().FindAll(path).at(0), [&](engine::TapResult r) { result = r; });
    Frames(1);
    return result;
  }

  // Belongs to the scene; valid only while the canvas exists.
  BackKeyProbe* probe = nullptr;
  int underTaps = 0;
  std::unique_ptr<platform::StandInGameServices> sdk;
};

TEST_F(StandIn, RequestsWaitForActivationAndSignInNeedsTheNetwork) {
  // An empty optional is not equal to false, so these checks demand a refusal that really arrived
  // and not just a missing answer.
  EXPECT_EQ(Outcome([&](auto done) { sdk->SignInLocalPlayer(done); }), false);
  EXPECT_EQ(Outcome([&](auto done) { sdk->ReportScore(3, "L1", done); }), false);
  sdk->Activate();
  EXPECT_FALSE(sdk->IsLocalPlayerSignedIn());
  EXPECT_EQ(Outcome([&](auto done) { sdk->ReportScore(3, "L1", done); }), false) << "signed out";
  engine->network().Force(false);
  Frames(1);
  EXPECT_EQ(Outcome([&](auto done) { sdk->SignInLocalPlayer(done); }), false);
  EXPECT_FALSE(sdk->IsLocalPlayerSignedIn());
  engine->network().Force(true);
  Frames(1);
  EXPECT_EQ(Outcome([&](auto done) { sdk->SignInLocalPlayer(done); }), true);
  EXPECT_TRUE(sdk->IsLocalPlayerSignedIn());
  engine->network().Force(false);
  Frames(1);
  EXPECT_TRUE(sdk->IsLocalPlayerSignedIn()) << "signed in stays signed in";
  // The refused reports above must leave nothing behind, not even an empty entry for L1.
  EXPECT_TRUE(sdk->scores().empty());
}

TEST_F(StandIn, ALeaderboardKeepsTheBestScoreAndTheLastOne) {
  ActiveAndSignedIn();
  struct Case {
    int64_t score;
    int64_t best, last;
  };
  // The scores build on each other: after 5, a 3 leaves the best at 5 and sets the last to 3, then
  // 8 raises both. The final 0 shows that zero counts as a score and is not taken for "none".
  for (const Case& c : {Case{5, 5, 5}, Case{3, 5, 3}, Case{8, 8, 8}, Case{8, 8, 8}, Case{0, 8, 0}}) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(Outcome([&](auto done) { sdk->ReportScore(c.score, "L1", done); }), true);
    EXPECT_EQ(sdk->scores().at("L1").best, c.best);
    EXPECT_EQ(sdk->scores().at("L1").last, c.last);
  }
  EXPECT_EQ(Outcome([&](auto done) { sdk->ReportScore(9, "L2", done); }), false) << "not registered";
  EXPECT_EQ(sdk->scores().size(), 1u);
}

TEST_F(StandIn, AchievementsUnlockAtAHundredPercentAndOnlyCountedOnesTakeSteps) {
  ActiveAndSignedIn();
  struct Case {
    const char* what;
    std::function<void(engine::GameServices::Completion)> request;
    bool success;
    const char* id;
    double percent;
    int steps;
  };
  // The order matters, as each row starts from the state the previous rows left. S5 goes from 0 to
  // 2 of 5 steps, which is 40 percent; nine more would make 11 but stop at 5, which is 100
  // percent. Refused requests repeat the values from before them.
  const Case cases[] = {
      {"part of a plain one", [&](auto d) { sdk->ReportProgress("A2", 40, d); }, true, "A2", 40, 0},
      {"unlock", [&](auto d) { sdk->ReportProgress("A1", 100, d); }, true, "A1", 100, 0},
      {"unlock again", [&](auto d) { sdk->ReportProgress("A1", 100, d); }, true, "A1", 100, 0},
      {"less after the unlock", [&](auto d) { sdk->ReportProgress("A1", 10, d); }, true, "A1", 100, 0},
      {"steps on a plain one", [&](auto d) { sdk->IncrementAchievement("A2", 1, d); }, false, "A2", 40, 0},
      {"two steps of five", [&](auto d) { sdk->IncrementAchievement("S5", 2, d); }, true, "S5", 40, 2},
      {"no steps", [&](auto d) { sdk->IncrementAchievement("S5", 0, d); }, false, "S5", 40, 2},
      {"past the last step", [&](auto d) { sdk->IncrementAchievement("S5", 9, d); }, true, "S5", 100, 5},
      {"not a percentage", [&](auto d) { sdk->ReportProgress("A2", std::nan(""), d); }, false, "A2", 40, 0},
      {"not registered", [&](auto d) { sdk->ReportProgress("A9", 100, d); }, false, "A9", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome(c.request), c.success);
    const auto it = sdk->achievements().find(c.id);
    // A negative percentage marks an achievement that must have no entry at all.
    if (c.percent < 0) {
      EXPECT_EQ(it, sdk->achievements().end());
      continue;
    }
    ASSERT_NE(it, sdk->achievements().end());
    EXPECT_DOUBLE_EQ(it->second.percent, c.percent);
    EXPECT_EQ(it->second.steps, c.steps);
  }
}

TEST_F(StandIn, ItsStateSurvivesARestart) {
  ActiveAndSignedIn();
  sdk->ReportScore(23, "L1", {});
  sdk->ReportScore(11, "L1", {});
  sdk->ReportProgress("A2", 100, {});
  sdk->IncrementAchievement("S5", 3, {});
  sdk.reset();
  sdk = Make();
  EXPECT_FALSE(sdk->IsLocalPlayerSignedIn()) << "not active yet";
  sdk->Activate();
  EXPECT_TRUE(sdk->IsLocalPlayerSignedIn());
  EXPECT_EQ(sdk->scores().at("L1").best, 23);
  EXPECT_EQ(sdk->scores().at("L1").last, 11);
  EXPECT_DOUBLE_EQ(sdk->achievements().at("A2").percent, 100);
  EXPECT_EQ(sdk->achievements().at("S5").steps, 3);
  // A registered achievement without progress gets no entry, so a missing one means untouched.
  EXPECT_EQ(sdk->achievements().count("A1"), 0u);
}

TEST_F(StandIn, ADamagedFileIsReportedAndWhatCanStillBeReadIsKept) {
  struct Case {
    const char* file;
    bool signedIn;
    size_t scores, achievements;
    // One for a file that can't be used as a whole, otherwise one for each damaged member or
    // entry. In the third case these are the L2 score, A2 at 300 percent and S5 with -1 steps. A
    // member that is absent, like signedIn in the last case, is no error.
    int errors;
  };
  const Case cases[] = {
      {"{\"signedIn\": tru", false, 0, 0, 1},
      {"[1, 2]", false, 0, 0, 1},
      {R"({"signedIn": true, "scores": {"L1": {"best": 4, "last": 2}, "L2": {"best": "x", "last": 1}},
           "achievements": {"A1": {"percent": 100, "steps": 0}, "A2": {"percent": 300, "steps": 0},
                            "S5": {"percent": 20, "steps": -1}}})",
       true, 1, 1, 3},
      {R"({"signedIn": "yes", "scores": [], "achievements": {"A1": {"percent": 100, "steps": 0}}})", false, 0, 1, 2},
      // Numbers out of range are damage, never wrapped: 18446744073709551615 is not -1, 4294967296 steps not 0.
      {R"({"scores": {"L1": {"best": 18446744073709551615, "last": 2}, "L2": {"best": 9223372036854775807, "last": 1}},
           "achievements": {"A1": {"percent": 100, "steps": 4294967296}, "A2": {"percent": 50, "steps": 2147483647}}})",
       false, 1, 1, 2},
  };
  const std::string path = dir.path() + "/" + platform::StandInGameServices::kFileName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(path) << c.file;
    logLines.clear();
    sdk.reset();
    sdk = Make();
    sdk->Activate();
    EXPECT_EQ(sdk->IsLocalPlayerSignedIn(), c.signedIn);
    EXPECT_EQ(sdk->scores().size(), c.scores);
    EXPECT_EQ(sdk->achievements().size(), c.achievements);
    int errors = 0;
    for (const std::string& line : logLines)
      if (line.rfind("error: <Game Services SDK> " + path, 0) == 0) ++errors;
    EXPECT_EQ(errors, c.errors);
  }
  // Continues from the last case, where L1 was out of range and only L2 and A2 were kept.
  EXPECT_EQ(sdk->scores().count("L1"), 0u);
  sdk->ReportProgress("A2", 100, {});  // signed out: the file stays as it is until a change is kept
  sdk->SignInLocalPlayer({});
  sdk.reset();
  sdk = Make();
  sdk->Activate();
  EXPECT_TRUE(sdk->IsLocalPlayerSignedIn());
  // This is A2, read from the damaged file and written back with the sign-in; the damaged A1 has
  // not returned.
  EXPECT_EQ(sdk->achievements().size(), 1u);
}

TEST_F(StandIn, ItsDebugLinesAreMarkedAsItsOwn) {
  sdk->Activate();
  sdk->SignInLocalPlayer({});
  EXPECT_TRUE(logLines.empty()) << logLines.front();
  sdk->SetDebugLogging(true);
  sdk->ReportScore(4, "L1", {});
  sdk->ReportProgress("A1", 100, {});
  // A1 has no steps, so this request is turned down, yet the four calls must still give four lines
  // in total.
  sdk->IncrementAchievement("A1", 1, {});
  sdk->ShowAchievementsUI();
  ASSERT_EQ(logLines.size(), 4u);
  for (const std::string& line : logLines) EXPECT_EQ(line.rfind("info: <Game Services SDK> ", 0), 0u) << line;
}

TEST_F(StandIn, TheScreensShowWhatItKeepsOverTheGameUntilClosed) {
  sdk->Activate();
  sdk->ShowLeaderboardUI();  // signed out: no screen
  EXPECT_TRUE(scene().FindAll("LeaderboardScreen").empty());
  sdk->SignInLocalPlayer({});
  sdk->ShowLeaderboardUI();
  EXPECT_EQ(TextOf("LeaderboardScreen/BOARD/Text_Standing"), "<GS_NO_SCORE>");
  sdk->ReportScore(23, "L1", {});
  sdk->ReportScore(7, "L1", {});
  sdk->ShowLeaderboardUI();  // again: the open one goes
  // The replaced screen is counted only after a frame has passed, while a new one can be read as
  // soon as the call returns, as the check before the scores does.
  Frames(1);
  EXPECT_EQ(scene().FindAll("LeaderboardScreen").size(), 1u);
  EXPECT_EQ(TextOf("LeaderboardScreen/BOARD/Text_Name"), "<BOARD>");
  // The best score is shown, not the 7 reported last.
  EXPECT_EQ(TextOf("LeaderboardScreen/BOARD/Text_Score"), "23");
  EXPECT_EQ(TextOf("LeaderboardScreen/BOARD/Text_Standing"), "<GS_RANK_ONE_OF_ONE>");

  // Over the game: a tap on what lies under it goes nowhere; its button closes it.
  EXPECT_EQ(Tap("Canvas/Under"), engine::TapResult::TakenByOpenList);
  EXPECT_EQ(underTaps, 0);
  EXPECT_EQ(Tap("LeaderboardScreen/Button_Close"), engine::TapResult::Handled);
  EXPECT_TRUE(scene().FindAll("LeaderboardScreen").empty());
  EXPECT_EQ(Tap("Canvas/Under"), engine::TapResult::Handled);
  EXPECT_EQ(underTaps, 1);

  sdk->ReportProgress("A2", 100, {});
  sdk->IncrementAchievement("S5", 2, {});
  sdk->ShowLeaderboardUI();
  sdk->ShowAchievementsUI();  // in place of the leaderboard
  Frames(1);
  EXPECT_TRUE(scene().FindAll("LeaderboardScreen").empty());
  // Only A2 is at 100 percent; S5 with two of its five steps does not count. The total is the
  // number registered, so A1 is included and listed as locked although nothing is stored for it.
  EXPECT_EQ(TextOf("AchievementsScreen/Text_Count"), "1 of 3");
  EXPECT_EQ(TextOf("AchievementsScreen/FIRST/Text_Name"), "<FIRST>");
  EXPECT_EQ(TextOf("AchievementsScreen/FIRST/Text_State"), "<GS_LOCKED>");
  EXPECT_EQ(TextOf("AchievementsScreen/SECOND/Text_State"), "<GS_UNLOCKED>");
  EXPECT_EQ(TextOf("AchievementsScreen/STEPS/Text_State"), "40%");

  // The back key closes it, and the game doesn't see that key.
  const int seenBefore = probe->seen;
  engine->input().PressKey(engine::Key::Escape);
  Frames(1);
  EXPECT_TRUE(scene().FindAll("AchievementsScreen").empty());
  EXPECT_EQ(probe->seen, seenBefore);
  engine->input().PressKey(engine::Key::Escape);
  Frames(1);
  EXPECT_EQ(probe->seen, seenBefore + 1) << "the next one reaches the game";
}

}  // namespace
