// The controller's start and per-frame upkeep: the screen fit, the network
// check, the back key, the key conversion, the counters, the tutorial rule.
#include <gtest/gtest.h>

#include <regex>

#include "engine/engine.h"
#include "engine/timeline.h"
#include "engine/widgets/canvas.h"
#include "quiz/quiz_fixture.h"

namespace {

using cqtest::QuizTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Controller : public QuizTest {};

// The cases bracket the limit by height over width: 1920/1080 is about 1.78 and still matches
// height (1), while 2160/1080 is 2.0 and matches width (0). The landscape case, about 0.56, falls
// on the height side.
TEST_F(Controller, TheInterfaceMatchesWidthOnlyOnTallPhones) {
  struct Case {
    engine::Vec2 screen;
    float match;
  };
  Start();
  for (const Case& c : {Case{{1080, 2160}, 0}, Case{{1080, 1920}, 1}, Case{{1920, 1080}, 1}, Case{{1080, 2400}, 0}}) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    scene().screenSize = c.screen;
    scene().LoadScene(0);  // a new controller fits the new screen
    // The first frame ends with the reload, and the second runs the new controller.
    Frames(2);
    EXPECT_EQ(game().canvasScaler->matchWidthOrHeight, c.match);
  }
}

TEST_F(Controller, ANewPlayerGetsAnIdentifierOnceAndAStoredOneStays) {
  Start();
  // A copy, not a reference: the record outlives the reload, and a reference would compare the
  // identifier with itself.
  const std::string id = player().userId;
  // regex_match must cover the whole string, so extra characters fail as well as capitals or
  // missing dashes.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
  scene().LoadScene(0);
  Frames(2);
  EXPECT_EQ(player().userId, id);
}

TEST_F(Controller, StartingPlaysTheIntroAndAppliesTheStoredVolume) {
  // Set before Start because the controller applies it while starting. The fixture exposes the
  // parameter at 0, so reading -12.5 proves that it was written.
  player().volume = -12.5f;
  Start();
  EXPECT_TRUE(game().startMenu->GetComponent<engine::TimelinePlayer>()->playing());
  float db = 0;
  mixer.GetFloat("volume", db);
  EXPECT_EQ(db, -12.5f);
  EXPECT_FALSE(game().internetConnection->activeSelf());
}

TEST_F(Controller, WithoutNetworkTheGameWaitsAndStartsAfreshWhenItReturns) {
  // Forced off before Start, so that the controller's very first run already finds no network.
  engine->network().Force(false);
  player().volume = -20;
  Start(3);
  EXPECT_TRUE(game().internetConnection->activeSelf());
  EXPECT_FALSE(game().startMenu->GetComponent<engine::TimelinePlayer>()->playing());
  float db = 0;
  mixer.GetFloat("volume", db);
  EXPECT_EQ(db, 0) << "the stored volume waits for the start";
  // Start(3) gives one message from the first run and three from the frames, 4 in all.
  const auto errors = std::count(logLines.begin(), logLines.end(), "error: No Internet Connection!");
  EXPECT_EQ(errors, 4) << "once at the first run and once a frame";

  // While it is missing nothing else of the frame runs: no conversion.
  player().currentSilverKey = 10;
  Frames(1);
  EXPECT_EQ(player().goldKey, 0);

  // The builder does not make this object, so its disappearance shows that the scene was really
  // built again.
  scene().CreateObject("OfTheFirstLoad");
  engine->network().Force(true);
  Frames(1);  // the scene is loaded again at the end of this frame
  EXPECT_TRUE(scene().FindAll("OfTheFirstLoad").empty());
  Frames(1);
  EXPECT_FALSE(game().internetConnection->activeSelf());
  EXPECT_TRUE(game().startMenu->GetComponent<engine::TimelinePlayer>()->playing());
  // The ten silver keys set earlier survived the reload in the records and are converted once
  // frames run in full again.
  EXPECT_EQ(player().goldKey, 1);
}

TEST_F(Controller, ANetworkLostLaterShowsThePopUpUntilItReturns) {
  Start();
  engine->network().Force(false);
  Frames(1);
  EXPECT_TRUE(game().internetConnection->activeSelf());
  // The same marker as in the test above, used the other way round: here it must survive.
  scene().CreateObject("OfTheFirstLoad");
  engine->network().Force(true);
  Frames(1);
  EXPECT_FALSE(game().internetConnection->activeSelf());
  // One more frame, so that a reload that came late would show as well.
  Frames(1);
  EXPECT_EQ(scene().FindAll("OfTheFirstLoad").size(), 1u) << "a game that had started goes on without a reload";
}

// One set of ten goes per frame: 25 becomes 15, then 5, and the third frame finds too few and
// changes nothing. The labels already show the new amounts in the frame that converts, so the
// counters are written after the conversion.
TEST_F(Controller, FullSetsOfSilverKeysBecomeOneGoldKeyAFrame) {
  Start();
  player().currentSilverKey = 25;
  Frames(1);
  EXPECT_EQ(player().currentSilverKey, 15);
  EXPECT_EQ(player().goldKey, 1);
  EXPECT_EQ(TextUnder(game().silverKeyPanel, "Text_Amount"), "15/10");
  Frames(1);
  EXPECT_EQ(player().currentSilverKey, 5);
  EXPECT_EQ(player().goldKey, 2);
  EXPECT_EQ(TextUnder(game().silverKeyPanel, "Text_Amount"), "5/10");
  EXPECT_EQ(TextUnder(game().goldKeyPanel, "Text_Amount"), "2");
  Frames(1);
  EXPECT_EQ(player().goldKey, 2);
}

TEST_F(Controller, CountersShowTheRecordsAndHintLabelsWaitWhileAHintButtonIsHidden) {
  Start();
  // The hint labels are only refreshed while all the hint buttons can be used, so the question
  // screen that holds them has to be shown first.
  game().startMenu->Hide();
  game().questionMenu->Show();
  player().passTicket = 4;
  player().currentStars = 17;
  Frames(1);
  EXPECT_EQ(TextUnder(game().passKeyPanel, "Text_Amount"), "4");
  EXPECT_EQ(TextUnder(game().starsPanel, "Text_Amount"), "17");
  EXPECT_EQ(TextUnder(&game().hintButtons[0]->object(), "Text_Hint"), "x2");
  EXPECT_EQ(TextUnder(&game().hintButtons[2]->object(), "Text_Hint"), "x2");

  // Both records change while only the middle button is hidden. The outer labels must keep the old
  // x2, which shows that one button holds back the whole group.
  player().hintCorrect = 5;
  player().hintInfo = 0;
  game().hintButtons[1]->object().Hide();
  Frames(1);
  EXPECT_EQ(TextUnder(&game().hintButtons[0]->object(), "Text_Hint"), "x2");
  EXPECT_EQ(TextUnder(&game().hintButtons[2]->object(), "Text_Hint"), "x2");
  game().hintButtons[1]->object().Show();
  game().hintButtons[1]->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(TextUnder(&game().hintButtons[0]->object(), "Text_Hint"), "x2") << "a switched-off button counts too";
  // With the button enabled again, one frame brings both waiting values to the labels.
  game().hintButtons[1]->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(TextUnder(&game().hintButtons[0]->object(), "Text_Hint"), "x5");
  EXPECT_EQ(TextUnder(&game().hintButtons[2]->object(), "Text_Hint"), "x0");
}

TEST_F(Controller, TheCurrencyBarHidesOnTheStartAndSettingsScreens) {
  Start();
  // The builder leaves the bar shown, so it was the frame run by Start that hid it.
  EXPECT_FALSE(game().currencyPanel->activeSelf());
  game().startMenu->Hide();
  game().mainMenu->Show();
  Frames(1);
  EXPECT_TRUE(game().currencyPanel->activeSelf());
  game().mainMenu->Hide();
  game().settingsMenu->Show();
  Frames(1);
  EXPECT_FALSE(game().currencyPanel->activeSelf());
}

// Each case shows one screen with the pop-ups that may lie over it, presses the key once and
// checks where the game lands.
TEST_F(Controller, TheBackKeyWalksOneScreenBack) {
  struct Case {
    const char* shown;
    const char* expectShown;
    std::vector<const char*> alsoHidden;
  };
  const Case cases[] = {
      {"SettingsMenu", "StartMenu", {}},
      {"MainMenu", "StartMenu", {"InsufficientGoldKey", "SpendGoldKey"}},
      {"CategoryMenu_TURKISH", "MainMenu", {"InsufficientPassTicket", "SpendPassTicket"}},
      {"QuestionMenu", "CategoryMenu_TURKISH",
       {"ThreeStars", "TwoStars", "OneStars", "NoStars", "InsufficientPassTicket", "SpendPassTicket"}},
      {"ShopMenu", "MainMenu", {}},
      {"WheelMenu", "MainMenu", {}},
  };
  Start();
  // Category 1, so that going back from the question screen must use the current category; a fixed
  // first menu would fail.
  game().categoryNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Clears what the previous case left shown, so that the back key finds one screen only.
    for (auto& child : canvas->children()) child->SetActive(false);
    canvas->Find(c.shown)->Show();
    for (const char* name : c.alsoHidden) canvas->Find(name)->Show();
    // Showing a pop-up raises this flag, and with it up the key would close pop-ups and leave the
    // screen in place.
    game().popUpIsActive = false;
    TakeSounds();
    engine->input().PressKey(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click2"}) << "the sound of the back buttons";
    EXPECT_FALSE(canvas->Find(c.shown)->activeSelf());
    EXPECT_TRUE(canvas->Find(c.expectShown)->activeSelf());
    for (const char* name : c.alsoHidden) EXPECT_FALSE(canvas->Find(name)->activeSelf()) << name;
    EXPECT_FALSE(engine->quitRequested());
  }
  // On the start screen it quits, and the rest of the frame still runs.
  for (auto& child : canvas->children()) child->SetActive(false);
  game().startMenu->Show();
  // Ten silver keys serve as a probe: the gold key checked below appears only if the frame goes on
  // after the quit request.
  player().currentSilverKey = 10;
  engine->input().PressKey(engine::Key::Escape);
  Frames(1);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(player().goldKey, 1);
}

TEST_F(Controller, WithAPopUpOpenTheBackKeyOnlyClosesPopUps) {
  Start();
  game().startMenu->Hide();
  game().questionMenu->Show();
  Enter(0, 0);
  // These are the three correct options of the first basic question.
  for (int k : {0, 2, 4}) Tap(k);  // passed at the next frame, if that frame goes on
  game().spendPassTicket->Show();
  EXPECT_TRUE(game().popUpIsActive);
  // Another probe: a full set that stays unconverted shows that the frame stopped after the back
  // key.
  player().currentSilverKey = 10;
  TakeSounds();
  engine->input().PressKey(engine::Key::Escape);
  Frames(1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click2"});
  EXPECT_FALSE(game().spendPassTicket->activeSelf());
  EXPECT_FALSE(game().popUpIsActive);
  EXPECT_TRUE(game().questionMenu->activeSelf()) << "no screen change";
  // The win check resets the points, so a count still at 3 means it has not run.
  EXPECT_EQ(game().truePoint, 3) << "no win check";
  EXPECT_EQ(player().goldKey, 0) << "no conversion";
  // Without a key press the delayed work happens: the points return to 0 and the result opens.
  Frames(1);
  EXPECT_EQ(game().truePoint, 0);
  EXPECT_TRUE(game().threeStars->activeSelf());

  // A pop-up closed by its own button leaves the flag up: the next back press only clears it.
  game().threeStars->Hide();
  EXPECT_TRUE(game().popUpIsActive);
  engine->input().PressKey(engine::Key::Escape);
  Frames(1);
  EXPECT_FALSE(game().popUpIsActive);
  EXPECT_TRUE(game().questionMenu->activeSelf());
  // With the flag down and no pop-up open, this press finally leaves the question screen.
  engine->input().PressKey(engine::Key::Escape);
  Frames(1);
  EXPECT_FALSE(game().questionMenu->activeSelf());
}

// The tutorial shows exactly when the two flags differ. With both true nothing happens and isNoob
// stays true, so a request by the player does not use up the automatic showing.
TEST_F(Controller, TheTutorialShowsItselfOnceAndOnRequestOnlyAfterThat) {
  struct Case {
    bool isNoob, playerChoose;
    bool shown, isNoobAfter;
  };
  Start();
  for (const Case& c : {Case{true, false, true, false}, Case{false, true, true, false}, Case{true, true, false, true},
                        Case{false, false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.isNoob) + std::to_string(c.playerChoose));
    // Hidden again for each case, or the result of the one before would pass for this one.
    game().tutorial->Hide();
    player().isNoob = c.isNoob;
    game().CallTutorial(c.playerChoose);
    EXPECT_EQ(game().tutorial->activeSelf(), c.shown);
    EXPECT_EQ(player().isNoob, c.isNoobAfter);
  }
}

TEST_F(Controller, PopUpOperationsAndScreenMoves) {
  Start();
  // No frame runs after Start in this test, so each result comes from the call itself. With
  // nothing to spend, neither pop-up may open; one of each is enough to open them.
  player().passTicket = 0;
  player().goldKey = 0;
  game().SpendPassTicketPopUp();
  game().SpendGoldKeyPopUp();
  EXPECT_FALSE(game().spendPassTicket->activeSelf());
  EXPECT_FALSE(game().spendGoldKey->activeSelf());
  player().passTicket = 1;
  player().goldKey = 1;
  game().SpendPassTicketPopUp();
  game().SpendGoldKeyPopUp();
  EXPECT_TRUE(game().spendPassTicket->activeSelf());
  EXPECT_TRUE(game().spendGoldKey->activeSelf());
  game().wheelPopUp->Show();
  game().CloseAllPopUps();
  for (auto* o : {game().spendPassTicket, game().spendGoldKey, game().wheelPopUp}) EXPECT_FALSE(o->activeSelf());

  // The shop and back moves both work on the current category's menu, hence the checks on index 1.
  game().categoryNumber = 1;
  game().mainMenu->Show();
  game().categoryMenus[1]->Show();
  game().OnClickToCurrencyPanel();
  EXPECT_FALSE(game().mainMenu->activeSelf());
  EXPECT_FALSE(game().categoryMenus[1]->activeSelf());
  EXPECT_TRUE(game().shopMenu->activeSelf());
  game().questionMenu->Show();
  game().QuestionMenuBack();
  EXPECT_FALSE(game().questionMenu->activeSelf());
  EXPECT_TRUE(game().categoryMenus[1]->activeSelf());

  // The call must change both the mixer, for the sound now, and the record, which the next start
  // applies.
  game().SetVolume(-30);
  float db = 0;
  mixer.GetFloat("volume", db);
  EXPECT_EQ(db, -30);
  EXPECT_EQ(player().volume, -30);

  TakeSounds();
  game().PlayClickSFX();
  game().PlayBackSFX();
  game().PlayPopUpSFX();
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Click", "Click2", "PopUp"}));
}

TEST_F(Controller, ASecondControllerRemovesItself) {
  Start();
  // Keeps the address, so the check below shows that Instance was not handed to the newcomer.
  quiz::GameManager* first = &game();
  engine::Object& extra = scene().CreateObject("Extra");
  extra.AddComponent<quiz::GameManager>();
  Frames(1);
  EXPECT_EQ(&game(), first);
  // The whole object has to go, not just its component, since the search is by object name.
  EXPECT_TRUE(scene().FindAll("Extra").empty());
}

}  // namespace
