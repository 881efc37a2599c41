// The order in which the scene calls its components, which the game's
// managers rely on: creation and activation object by object, first runs only
// after all of them, hidden objects waiting until they are first shown.
#include <gtest/gtest.h>

#include "engine/instance.h"
#include "engine/widgets/button.h"
#include "support/engine_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call into the journal as "<tag>.<hook>".
class Probe : public engine::ComponentOf<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  Probe(Journal* j, std::string tag) : journal(j), tag(std::move(tag)) {}
  Journal* journal;
  std::string tag;
  int loaded = 0;           // set when it becomes active, as a save manager loads records
  const Probe* peer = nullptr;
  int seenAtStart = -1;     // what the peer had loaded when this one first ran
  int updates = 0;
  std::function<void(Probe&)> onUpdate;

  void Note(const char* hook) { journal->push_back(tag + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    Note("OnEnable");
    loaded = 42;
  }
  void Start() override {
    Note("Start");
    if (peer) seenAtStart = peer->loaded;
  }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Notes in its LateUpdate what the watched value holds then.
class LateProbe : public engine::ComponentOf<LateProbe> {
 public:
  static constexpr const char* kTypeName = "LateProbe";
  const int* watched = nullptr;
  std::vector<int>* seen = nullptr;
  void LateUpdate() override { seen->push_back(*watched); }
};

class Lifecycle : public cqtest::EngineTest {
 protected:
  Journal journal;
};

TEST_F(Lifecycle, CreatesAndActivatesObjectByObjectThenRunsEveryFirstRun) {
  Probe* a1 = nullptr;
  StartWith([&](engine::Scene& s) {
    auto& a = s.CreateObject("A");
    a1 = &a.AddComponent<Probe>(&journal, "a1");
    a.AddComponent<Probe>(&journal, "a2");
    a.AddChild("C").AddComponent<Probe>(&journal, "c1");
    auto& b1 = s.CreateObject("B").AddComponent<Probe>(&journal, "b1");
    a1->peer = &b1;  // a later object's activation must be visible to an earlier one's first run
  });
  EXPECT_EQ(journal, (Journal{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c1.Awake", "c1.OnEnable",
                              "b1.Awake", "b1.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Journal(journal.begin() + 8, journal.end()), (Journal{"a1.Start", "a2.Start", "c1.Start", "b1.Start"}));
  EXPECT_EQ(a1->seenAtStart, 42);
  EXPECT_EQ(a1->updates, 1);
}

TEST_F(Lifecycle, HiddenObjectWaitsUntilFirstShownAndItsFirstRunSeesFieldsSetMeanwhile) {
  Probe* popup = nullptr;
  StartWith([&](engine::Scene& s) {
    auto& o = s.CreateObject("PopUp");
    popup = &o.AddComponent<Probe>(&journal, "p");
    o.SetActive(false);
  });
  Frames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(popup->awoken());

  popup->object().Show();
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
  Probe peer(&journal, "x");
  peer.loaded = 7;
  popup->peer = &peer;  // set just after showing, before the next frame
  Frames(1);
  EXPECT_EQ(journal.back(), "p.Start");
  EXPECT_EQ(popup->seenAtStart, 7);
  EXPECT_EQ(popup->updates, 1);
}

TEST_F(Lifecycle, ShowingAndHidingReachesOnlyChildrenActiveInTheHierarchy) {
  engine::Object* parent = nullptr;
  StartWith([&](engine::Scene& s) {
    parent = &s.CreateObject("Screen");
    parent->AddComponent<Probe>(&journal, "screen");
    parent->AddChild("Shown").AddComponent<Probe>(&journal, "shown");
    auto& hidden = parent->AddChild("Hidden");
    hidden.AddComponent<Probe>(&journal, "hidden");
    hidden.SetActive(false);
  });
  Frames(1);
  journal.clear();
  parent->Hide();
  EXPECT_EQ(journal, (Journal{"screen.OnDisable", "shown.OnDisable"}));
  journal.clear();
  parent->Show();
  EXPECT_EQ(journal, (Journal{"screen.OnEnable", "shown.OnEnable"}));
  EXPECT_FALSE(parent->Find("Hidden")->activeInHierarchy());

  // A child shown while its parent is hidden waits for the parent.
  engine::Object& hidden = *parent->Find("Hidden");
  parent->Hide();
  journal.clear();
  hidden.Show();
  EXPECT_TRUE(hidden.activeSelf());
  EXPECT_FALSE(hidden.activeInHierarchy());
  EXPECT_TRUE(journal.empty());
  parent->Show();
  EXPECT_TRUE(hidden.activeInHierarchy());
  EXPECT_EQ(journal, (Journal{"screen.OnEnable", "shown.OnEnable", "hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(Lifecycle, ObjectShownByATapGetsItsFirstRunBeforeItsFirstUpdate) {
  Probe* popup = nullptr;
  StartWith([&](engine::Scene& s) {
    auto& button = s.CreateObject("Button");
    button.AddComponent<engine::Button>().onClick.AddListener([&] { popup->object().Show(); });
    auto& o = s.CreateObject("PopUp");
    popup = &o.AddComponent<Probe>(&journal, "p");
    popup->onUpdate = [&](Probe& self) {
      if (self.updates == 1) self.Note("Update");
    };
    o.SetActive(false);
  });
  Frames(1);
  engine->QueueTapOn(*scene().FindAll("Button")[0]);
  Frames(2);  // shown in the tap phase, after this frame's first runs
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(Lifecycle, SwitchedOffComponentStopsUpdatingAndHearsOfIt) {
  Probe* p = nullptr;
  StartWith([&](engine::Scene& s) { p = &s.CreateObject("O").AddComponent<Probe>(&journal, "p"); });
  Frames(2);
  p->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(journal.back(), "p.OnDisable");
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(p->updates, 3);
}

TEST_F(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
  Probe* killer = nullptr;
  Probe* victim = nullptr;
  StartWith([&](engine::Scene& s) {
    killer = &s.CreateObject("Killer").AddComponent<Probe>(&journal, "k");
    auto& v = s.CreateObject("Victim");
    victim = &v.AddComponent<Probe>(&journal, "v");
    v.AddChild("Child").AddComponent<Probe>(&journal, "vc");
  });
  Frames(1);
  bool foundDuringFrame = false;
  killer->onUpdate = [&](Probe& self) {
    self.scene().Destroy(victim->object());
    foundDuringFrame = self.scene().FindAll("Victim").empty() == false || victim->object().destroyPending();
    self.onUpdate = nullptr;
  };
  journal.clear();
  Frames(1);
  EXPECT_TRUE(foundDuringFrame);
  // At the end of the frame the victim and its child became inactive, then were destroyed.
  EXPECT_EQ(journal, (Journal{"v.OnDisable", "vc.OnDisable", "v.OnDestroy", "vc.OnDestroy"}));
  EXPECT_TRUE(scene().FindAll("Victim").empty());
  EXPECT_TRUE(scene().FindAll("Child").empty());
  Frames(1);
  EXPECT_EQ(killer->updates, 3);
}

// LateUpdate comes after every Update of the frame, also those of objects made later, while the component is
// active; a destroyed one hears no more of it once the frame that destroyed it has ended.
TEST_F(Lifecycle, LateUpdateSeesWhatEveryUpdateOfTheFrameDid) {
  LateProbe* late = nullptr;
  Probe* counter = nullptr;
  std::vector<int> seen;  // the counter's updates, as each LateUpdate saw them
  StartWith([&](engine::Scene& s) {
    late = &s.CreateObject("Late").AddComponent<LateProbe>();
    counter = &s.CreateObject("Counter").AddComponent<Probe>(&journal, "counter");
    late->watched = &counter->updates;
    late->seen = &seen;
  });
  EXPECT_FALSE(counter->HasLateUpdate());
  EXPECT_TRUE(late->HasLateUpdate());
  Frames(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  late->object().Hide();
  Frames(1);
  late->object().Show();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
  scene().Destroy(late->object());
  Frames(2);
  EXPECT_EQ(counter->updates, 6);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5})) << "a destroyed component has no LateUpdate";
}

}  // namespace
