// The starting contents shipped in the assets, and what a broken data file does.
// (What the shipped dishes, texts and pictures must be is checked in tests/content.)
#include <gtest/gtest.h>

#include <algorithm>

#include "save_test_support.h"
#include "starting_assets.h"

namespace {

using namespace records;
using records_test::LoadedAssets;

TEST(StartingRecords, ShippedDataLoadsWholeWithTheNamesBesideThePictures) {
  LoadedAssets a(CQ_ASSETS_DIR);
  // gtest evaluates the streamed message only when the check fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(a.errors.empty()) << a.errors.front();
  EXPECT_FALSE(a.recs.gameData.savedReset);
  EXPECT_GT(a.recs.gameData.maxSilverKey, 0);
  ASSERT_EQ(a.recs.categoryData.categories.size(), 11u);
  // ASSERT ends the test here because the loop below indexes these lists by cuisine number, and a
  // short one would be read past its end.
  ASSERT_EQ(a.recs.questionData.size(), 11u);
  ASSERT_EQ(a.recs.questionSpriteData.size(), 11u);
  ASSERT_EQ(a.recs.cookSprite.size(), 11u);
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(CuisineName(static_cast<Categories>(c)));
    const auto& questions = a.recs.questionData[c].questions;
    const auto& pictures = a.recs.questionSpriteData[c].questionSprites;
    // Without this check, two empty lists would pass the size comparison and the name loop would
    // have nothing to test.
    ASSERT_FALSE(questions.empty());
    ASSERT_EQ(questions.size(), pictures.size());
    // The dish's name key is read into the picture record, not the saved question record.
    for (const auto& p : pictures) EXPECT_EQ(p.questionName.rfind("Name_", 0), 0u) << p.questionName;
    EXPECT_FALSE(a.recs.cookSprite[c].empty());
  }
}

TEST(StartingRecords, BrokenDataFileIsLoggedAndTheOthersStillLoad) {
  records_test::TempDir root;
  namespace fs = std::filesystem;
  fs::copy(fs::path(CQ_ASSETS_DIR) / "data", fs::path(root.path()) / "data", fs::copy_options::recursive);
  records_test::WriteBytes((fs::path(root.path()) / "data" / "gamedata.json").string(), R"({"goldKey": "lots"})");
  // Pictures out of step with the questions (five options) empty the cuisine rather than half-fill it.
  records_test::WriteBytes((fs::path(root.path()) / "data" / "cuisines" / "india.json").string(),
                           R"({"questions":[{"questionInfo":"Info_Dal","correctAnswerID":[1,1,1,0,0,0],)"
                           R"("questionImage":"dal.png","questionOptions":["a","b","c","d","e"]}]})");
  fs::remove(fs::path(root.path()) / "data" / "cuisines" / "mexico.json");
  // A cuisine that is not JSON at all loads neither its questions nor its pictures.
  records_test::WriteBytes((fs::path(root.path()) / "data" / "cuisines" / "japan.json").string(), R"({"questions":[)");
  // A cook list with a wrong entry and too few entries keeps the good ones.
  records_test::WriteBytes((fs::path(root.path()) / "data" / "cooks.json").string(),
                           R"({"cookSprite": ["cook0.webp", 7, "cook2.webp"]})");

  LoadedAssets a(root.path());
  EXPECT_EQ(a.recs.gameData, GameData{});
  EXPECT_TRUE(a.recs.questionData[static_cast<int>(Categories::INDIA)].questions.empty());
  EXPECT_TRUE(a.recs.questionSpriteData[static_cast<int>(Categories::INDIA)].questionSprites.empty());
  EXPECT_TRUE(a.recs.questionData[static_cast<int>(Categories::MEXICO)].questions.empty());
  EXPECT_TRUE(a.recs.questionData[static_cast<int>(Categories::JAPAN)].questions.empty());
  EXPECT_TRUE(a.recs.questionSpriteData[static_cast<int>(Categories::JAPAN)].questionSprites.empty());
  EXPECT_EQ(a.recs.questionData.size(), 11u);
  EXPECT_FALSE(a.recs.questionData[static_cast<int>(Categories::THAILAND)].questions.empty());
  EXPECT_EQ(a.recs.categoryData.categories.size(), 11u);
  ASSERT_EQ(a.recs.cookSprite.size(), 11u);
  EXPECT_EQ(a.recs.cookSprite[0], "cook0.webp");
  EXPECT_EQ(a.recs.cookSprite[1], "");
  EXPECT_EQ(a.recs.cookSprite[2], "cook2.webp");
  EXPECT_EQ(a.recs.cookSprite[10], "");
  ASSERT_EQ(a.errors.size(), 5u);
  EXPECT_NE(a.errors[0].find("data/gamedata.json"), std::string::npos) << a.errors[0];
  EXPECT_NE(a.errors[4].find("data/cooks.json"), std::string::npos) << a.errors[4];
  // The cuisines' lines, in the cuisines' order: each names its file and what is wrong with it.
  std::vector<std::string> cuisines(a.errors.begin() + 1, a.errors.begin() + 4);
  const auto line = [&](const std::string& file) {
    const auto it = std::find_if(cuisines.begin(), cuisines.end(),
                                 [&](const std::string& l) { return l.find(file) != std::string::npos; });
    return it == cuisines.end() ? std::string() : *it;
  };
  EXPECT_NE(line("data/cuisines/india.json").find("Damaged data file"), std::string::npos)
      << ::testing::PrintToString(cuisines);
  EXPECT_NE(line("data/cuisines/mexico.json").find("Missing data file"), std::string::npos)
      << ::testing::PrintToString(cuisines);
  EXPECT_NE(line("data/cuisines/japan.json").find("not valid JSON"), std::string::npos)
      << ::testing::PrintToString(cuisines);
}

TEST(StartingRecords, MissingOrShapelessCookListLeavesEveryCuisineWithoutACook) {
  namespace fs = std::filesystem;
  for (const char* cooks : {"", R"({"cookSprite": "cook.webp"})", R"(["a", "b"])"}) {
    SCOPED_TRACE(cooks);
    // A new folder and copy for each case, so no case sees the file left by the one before.
    records_test::TempDir root;
    fs::copy(fs::path(CQ_ASSETS_DIR) / "data", fs::path(root.path()) / "data", fs::copy_options::recursive);
    const auto path = fs::path(root.path()) / "data" / "cooks.json";
    // An empty entry selects the missing-file case: the file is deleted, not written with zero
    // bytes.
    if (*cooks)
      records_test::WriteBytes(path.string(), cooks);
    else
      fs::remove(path);
    LoadedAssets a(root.path());
    // The list is still full length, eleven empty names, so looking up a cook by cuisine stays in
    // range.
    EXPECT_EQ(a.recs.cookSprite, std::vector<std::string>(11));
    ASSERT_EQ(a.errors.size(), 1u);
    EXPECT_NE(a.errors[0].find("data/cooks.json"), std::string::npos) << a.errors[0];
    EXPECT_FALSE(a.recs.questionData[0].questions.empty()) << "the cuisines still load";
  }
}

}  // namespace
