// Loading the scene again: everything but the survivors ends, the scene is
// built afresh, and managers keep exactly one live Instance.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/instance.h"
#include "support/engine_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// A manager as the game's are: claims Instance, a duplicate removes its own object.
class Manager : public engine::ComponentOf<Manager> {
 public:
  static constexpr const char* kTypeName = "Manager";
  static inline Manager* Instance = nullptr;
  Manager(Journal* j, std::string tag, bool survive) : journal(j), tag(std::move(tag)), survive(survive) {}
  Journal* journal;
  std::string tag;
  bool survive;

  void Awake() override {
    if (!engine::ClaimInstance(Instance, *this)) {
      journal->push_back(tag + " duplicate");
      return;
    }
    if (survive) scene().DontDestroyOnLoad(object());
  }
  void Start() override { journal->push_back(tag + ".Start"); }
  void OnDisable() override { journal->push_back(tag + ".OnDisable"); }
  void OnDestroy() override {
    journal->push_back(tag + ".OnDestroy");
    engine::ReleaseInstance(Instance, *this);
  }
};

// An ordinary component of the scene.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  static constexpr const char* kTypeName = "Recorder";
  Recorder(Journal* j, std::string tag) : journal(j), tag(std::move(tag)) {}
  Journal* journal;
  std::string tag;
  void OnDisable() override { journal->push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
};

class SceneLoad : public cqtest::EngineTest {
 protected:
  Journal journal;
  int builds = 0;
  void Start(bool survivingManager) {
    StartWith([this, survivingManager](engine::Scene& s) {
      ++builds;
      const std::string n = std::to_string(builds);
      s.CreateObject("Manager").AddComponent<Manager>(&journal, "m" + n, survivingManager);
      s.CreateObject("Screen").AddComponent<Recorder>(&journal, "screen" + n);
    });
  }
};

TEST_F(SceneLoad, SurvivorStaysAndTheReloadedDuplicateRemovesItself) {
  Start(true);
  Frames(1);
  Manager* first = Manager::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tag, "m1");
  journal.clear();

  scene().LoadScene(0);
  EXPECT_EQ(builds, 1);  // not before the end of the frame
  Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Manager::Instance, first);
  // The old screen ended; the new scene's manager saw the survivor and removes itself.
  EXPECT_EQ(journal, (Journal{"screen1.OnDisable", "screen1.OnDestroy", "m2 duplicate"}));
  Frames(1);
  EXPECT_EQ(journal.back(), "m2.OnDestroy");
  EXPECT_EQ(scene().FindAll("Manager").size(), 1u);
  EXPECT_EQ(scene().FindAll("Screen").size(), 1u);
  EXPECT_EQ(Manager::Instance, first);
}

TEST_F(SceneLoad, ManagerThatDoesNotSurviveIsReplacedAndInstanceNeverDangles) {
  Start(false);
  Frames(1);
  scene().LoadScene(0);
  Frames(1);
  // The old manager gave Instance back when it ended; the new one claimed it.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "m1.OnDestroy"), journal.end());
  ASSERT_NE(Manager::Instance, nullptr);
  EXPECT_EQ(Manager::Instance->tag, "m2");
  Frames(1);
  EXPECT_EQ(journal.back(), "m2.Start");
  engine->Shutdown();
  EXPECT_EQ(Manager::Instance, nullptr);
}

}  // namespace
