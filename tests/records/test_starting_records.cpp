// The starting contents shipped in the assets, and what a broken data file does.
#include <gtest/gtest.h>

#include "records/starting_records.h"
#include "save_test_support.h"

namespace {

using namespace records;

struct LoadedAssets {
  explicit LoadedAssets(const std::string& root) : resources(files, root) {
    log.SetStderr(false);
    log.SetCapture([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    LoadStartingRecords(resources, log, recs);
  }
  engine::FileSystem files;
  engine::Resources resources;
  engine::Log log;
  std::vector<std::string> errors;
  GameRecords recs;
};

TEST(StartingRecords, ShippedDataHoldsElevenPlayableCuisines) {
  LoadedAssets a(CQ_ASSETS_DIR);
  EXPECT_TRUE(a.errors.empty()) << a.errors.front();
  EXPECT_FALSE(a.recs.gameData.savedReset);
  EXPECT_GT(a.recs.gameData.maxSilverKey, 0);
  ASSERT_EQ(a.recs.categoryData.categories.size(), 11u);
  ASSERT_EQ(a.recs.questionData.size(), 11u);
  ASSERT_EQ(a.recs.questionSpriteData.size(), 11u);
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(CuisineName(static_cast<Categories>(c)));
    EXPECT_EQ(a.recs.categoryData.categories[c].category, static_cast<Categories>(c));
    const auto& questions = a.recs.questionData[c].questions;
    const auto& pictures = a.recs.questionSpriteData[c].questionSprites;
    ASSERT_FALSE(questions.empty());
    ASSERT_EQ(questions.size(), pictures.size());
    for (size_t q = 0; q < questions.size(); ++q) {
      int correct = 0;
      for (int id : questions[q].correctAnswerID) correct += id != 0;
      // Passable (three correct) and failable (three wrong).
      EXPECT_GE(correct, 3);
      EXPECT_LE(correct, 3);
      EXPECT_FALSE(questions[q].questionInfo.empty());
      EXPECT_FALSE(pictures[q].questionImage.empty());
      for (const auto& option : pictures[q].questionOptions) EXPECT_FALSE(option.empty());
    }
  }
  EXPECT_TRUE(a.recs.categoryData.categories[0].hasBought);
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

  LoadedAssets a(root.path());
  EXPECT_EQ(a.recs.gameData, GameData{});
  EXPECT_TRUE(a.recs.questionData[static_cast<int>(Categories::INDIA)].questions.empty());
  EXPECT_TRUE(a.recs.questionSpriteData[static_cast<int>(Categories::INDIA)].questionSprites.empty());
  EXPECT_TRUE(a.recs.questionData[static_cast<int>(Categories::MEXICO)].questions.empty());
  EXPECT_EQ(a.recs.questionData.size(), 11u);
  EXPECT_FALSE(a.recs.questionData[static_cast<int>(Categories::THAILAND)].questions.empty());
  EXPECT_EQ(a.recs.categoryData.categories.size(), 11u);
  ASSERT_EQ(a.errors.size(), 3u);
  EXPECT_NE(a.errors[0].find("data/gamedata.json"), std::string::npos) << a.errors[0];
  EXPECT_NE(a.errors[1].find("data/cuisines/india.json"), std::string::npos) << a.errors[1];
  EXPECT_NE(a.errors[2].find("data/cuisines/mexico.json"), std::string::npos) << a.errors[2];
}

}  // namespace
