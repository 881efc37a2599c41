// The cuisines' entries on the main screen: the stars earned out of all a
// cuisine can pay, and on a closed cuisine either its lock's tag or the mark
// that the player can open it now.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/rich_text_label.h"
#include "quiz/game_manager.h"
#include "support/game_scene_test.h"

namespace {

class CuisineTiles : public cqtest::GameSceneTest {
 protected:
  void SetUp() override {
    StartGame();
    Open(quiz::GameManager::Instance->mainMenu);
  }
  engine::Object& Tile(const char* id) { return *quiz::GameManager::Instance->mainMenu->Find(std::string("Category_") + id); }
  std::string Stars(const char* id) {
    return Tile(id).FindDescendant("Text_Stars")->GetComponent<engine::RichTextLabel>()->text();
  }
  bool CanOpen(const char* id) { return Tile(id).FindDescendant("CanOpen")->activeInHierarchy(); }
  bool Locked(const char* id) { return Tile(id).FindDescendant("LockTag")->activeInHierarchy(); }
};

TEST_F(CuisineTiles, StarsEarnedOutOfAllTheCuisinePays) {
  auto& basic = context.gameRecords.questionData[0].questions;
  // Ten dishes at up to three stars each make the 30 below, and basic[9] needs the tenth to exist.
  ASSERT_EQ(basic.size(), 10u);
  EXPECT_EQ(Stars("BASIC"), "0/30");
  basic[0].questionPoint = 3;
  basic[4].questionPoint = 2;
  basic[9].questionPoint = 1;
  Frames(1);
  EXPECT_EQ(Stars("BASIC"), "6/30");
  EXPECT_EQ(Stars("TURKISH"), "0/30") << "each cuisine counts its own dishes";
  for (auto& q : basic) q.questionPoint = 3;
  Frames(1);
  EXPECT_EQ(Stars("BASIC"), "30/30");
}

TEST_F(CuisineTiles, AClosedCuisineSaysItCanBeOpenedWhileAGoldKeyIsThere) {
  struct Case {
    const char* name;
    int goldKeys;
    bool turkishOpen;
    bool turkishMark, japanMark;
  };
  const Case cases[] = {
      {"no gold key", 0, false, false, false},
      {"a gold key", 1, false, true, true},
      {"an open cuisine needs none", 2, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context.gameRecords.gameData.goldKey = c.goldKeys;
    context.gameRecords.categoryData.categories[1].hasBought = c.turkishOpen;
    Frames(1);
    EXPECT_EQ(CanOpen("TURKISH"), c.turkishMark);
    EXPECT_EQ(CanOpen("JAPAN"), c.japanMark);
    EXPECT_FALSE(CanOpen("BASIC")) << "open from the start";
    // One mark on a closed cuisine: its lock's tag, or that it can be opened now.
    EXPECT_EQ(Locked("TURKISH"), !c.turkishOpen && !c.turkishMark);
    EXPECT_EQ(Locked("JAPAN"), !c.japanMark);
    EXPECT_FALSE(Locked("BASIC"));
  }
}

}  // namespace
