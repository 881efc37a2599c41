// The driver's tap on a small scene, in process: it lands in the tap phase of
// the frame it plays, where a tap in the window lands, through the same
// dispatch (up the parents, an open list first), and says why when nothing
// took it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_driver.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_mask.h"
#include "support/scene_driver.h"

namespace {

// What Update sees of the taps, frame by frame.
class Watcher : public engine::ComponentOf<Watcher> {
 public:
  static constexpr const char* kTypeName = "Watcher";
  const int* clicks = nullptr;
  std::vector<int> seen;  // the clicks so far, as each Update found them
  void Update() override { seen.push_back(*clicks); }
};

class DriverTaps : public cqtest::SceneDriverTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      auto button = [&](const char* name, engine::Vec2 at, int* count, engine::Object* parent = nullptr) -> auto& {
        auto& o = s.CreateObject(name, parent);
        o.rect.anchoredPosition = at;
        o.rect.sizeDelta = {100, 60};
        o.AddComponent<engine::Image>();  // what a tap in the window lands on
        auto& b = o.AddComponent<engine::Button>();
        b.onClick.AddListener([count] { ++*count; });
        return b;
      };
      button("Play", {100, 100}, &playClicks);
      // A caption on a button: the tap goes up to the button.
      button("Panel", {300, 100}, &panelClicks);
      s.FindAll("Panel")[0]->AddChild("Caption").AddComponent<engine::Label>().SetText("Go");
      button("Greyed", {100, 300}, &otherClicks).interactable = false;
      button("Off", {300, 300}, &otherClicks).SetEnabled(false);
      button("Hidden", {100, 500}, &otherClicks).object().Hide();
      // A locked entry: greyed, with its lock (a button of its own) drawn over it.
      engine::Object& locked = button("Locked", {300, 500}, &otherClicks).object();
      locked.GetComponent<engine::Button>()->interactable = false;
      button("Lock", {0, 0}, &lockClicks, &locked);
      s.CreateObject("Words").AddComponent<engine::Label>().SetText("words");
      // Beyond the screen's right edge, and scrolled out of a list's view.
      button("Beyond", {700, 100}, &otherClicks);
      auto& view = s.CreateObject("View");
      view.rect.anchoredPosition = {100, 700};
      view.rect.sizeDelta = {100, 60};
      view.AddComponent<engine::RectMask>();
      button("Clipped", {0, -200}, &otherClicks, &view);
      auto& chooser = s.CreateObject("Chooser");
      chooser.rect.anchoredPosition = {300, 800};
      chooser.rect.sizeDelta = {200, 50};
      drop = &chooser.AddComponent<engine::Dropdown>();
      drop->options = {"English", "Türkçe"};
      watcher = &s.CreateObject("Watcher").AddComponent<Watcher>();
      watcher->clicks = &playClicks;
    });
    Frames(1);
  }

  int playClicks = 0, panelClicks = 0, otherClicks = 0, lockClicks = 0;
  engine::Dropdown* drop = nullptr;
  Watcher* watcher = nullptr;
};

TEST_F(DriverTaps, LandsInTheTapPhaseOfTheFrameItPlaysAsAWindowTapDoes) {
  const long before = engine().time().frameCount;
  EXPECT_EQ(Run("tap Play"), "");
  EXPECT_EQ(engine().time().frameCount, before + 1);
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(watcher->seen.back(), 1);  // the Update of that same frame saw the tap

  // A tap in the window at the button, queued before the frame: the same frame, the same phase.
  engine().QueueTap({100, 960 - 100});
  Frames(1);
  EXPECT_EQ(playClicks, 2);
  EXPECT_EQ(watcher->seen.back(), 2);
}

TEST_F(DriverTaps, GoesUpTheParentsTakesTheOpenListRuleAndSaysWhyNothingHappened) {
  struct Case {
    const char* script;
    const char* printed;
    int playClicks, panelClicks;
    bool listOpen;
    int lockClicks = 0;
  };
  const Case cases[] = {
      {"tap Play", "", 1, 0, false},
      {"tap Caption", "", 0, 1, false},
      {"tap Greyed", "line 1: tap Greyed did nothing: it is not interactable\n", 0, 0, false},
      {"tap Off", "line 1: tap Off did nothing: its button is switched off\n", 0, 0, false},
      {"tap Hidden", "line 1: tap Hidden did nothing: it is inactive\n", 0, 0, false},
      {"tap Words", "line 1: tap Words did nothing: nothing on it takes taps\n", 0, 0, false},
      // No finger reaches what lies off the screen or outside the view of the list it lies in.
      {"tap Beyond", "line 1: tap Beyond did nothing: it is off the screen\n", 0, 0, false},
      {"tap Clipped", "line 1: tap Clipped did nothing: it is clipped off by View (scroll it into view first)\n", 0, 0,
       false},
      // A finger on the locked entry's middle lands on its lock.
      {"tap Locked", "", 0, 0, false, 1},
      {"tap Lock", "", 0, 0, false, 1},
      // A drop-down opens and closes its list as a player's tap does.
      {"tap Chooser", "", 0, 0, true},
      {"tap Chooser\ntap Chooser", "", 0, 0, false},
      // While the list is open a tap elsewhere only closes it.
      {"tap Chooser\ntap Play\ntap Play", "line 2: tap Play did nothing: an open drop-down list took the tap\n", 1, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    playClicks = panelClicks = lockClicks = 0;
    int status = -1;
    EXPECT_EQ(Run(c.script, &status), c.printed);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(playClicks, c.playClicks);
    EXPECT_EQ(panelClicks, c.panelClicks);
    EXPECT_EQ(lockClicks, c.lockClicks);
    EXPECT_EQ(drop->expanded(), c.listOpen);
    EXPECT_EQ(otherClicks, 0);
    if (drop->expanded()) Run("tap Chooser");
  }
}

// "interactable" means the same to expect and to wait: shown, and its button takes taps.
TEST_F(DriverTaps, ExpectAndWaitGiveInteractableOneMeaning) {
  const struct {
    const char* script;
    int status;
    const char* printed;
  } cases[] = {
      {"expect Play interactable", 0, ""},
      {"wait Play interactable 0", 0, ""},
      {"expect Hidden interactable", 1, "line 1: expect Hidden interactable failed: found inactive\n"},
      {"wait Hidden interactable 0.1", 1, "line 1: wait Hidden interactable failed after 0.1 s: found inactive\n"},
      {"expect Hidden not-interactable", 1, "line 1: expect Hidden not-interactable failed: found inactive\n"},
      {"expect Greyed not-interactable", 0, ""},
      {"expect Off not-interactable", 0, ""},
      {"expect Words interactable", 1, "line 1: expect Words interactable failed: found no button\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    int status = -1;
    EXPECT_EQ(Run(c.script, &status), c.printed);
    EXPECT_EQ(status, c.status);
  }
}

// The usage a syntax error names comes from the same table as the commands, which help lists.
TEST_F(DriverTaps, HelpListsEveryCommandsUsageAndASyntaxErrorNamesItsOwn) {
  const std::string help = Run("help");
  for (const char* usage : {"  frames N\n", "  tap NAME\n", "  choose NAME INDEX\n", "  expect-text NAME TEXT\n",
                            "  key escape|tab|shift+tab|up|down|left|right|enter|space|1..6\n", "  help\n"})
    EXPECT_NE(help.find(usage), std::string::npos) << usage << " in\n" << help;
  int status = -1;
  EXPECT_EQ(Run("choose Chooser", &status),
            "line 1: syntax error in \"choose Chooser\"; expected choose NAME INDEX\n");
  EXPECT_EQ(status, 2);
}

TEST_F(DriverTaps, AnAimedTapWhoseTargetIsGoneBeforeItLandsCountsAsInactive) {
  engine::Object& play = *scene().FindAll("Play")[0];
  std::vector<engine::TapResult> results;
  engine().QueueTapOn(play, [&](engine::TapResult r) { results.push_back(r); });
  scene().LoadSceneNow(0);  // every object of the scene goes before the next frame
  Frames(1);
  EXPECT_EQ(results, std::vector<engine::TapResult>{engine::TapResult::Inactive});
  EXPECT_EQ(playClicks, 0);
}

}  // namespace
