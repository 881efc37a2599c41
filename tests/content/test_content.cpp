// The game's shipped content: the eleven cuisines with their dishes, the
// dishes' names and information texts in both languages, the pictures the
// data names (and that the game's image loader reads them), the cooks, and
// the list of where every picture under assets/ comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "presentation/language_file.h"
#include "records/cuisines.h"
#include "records/starting_records.h"
#include "services/gpgs_ids.h"
#include "records/starting_assets.h"

namespace {

namespace fs = std::filesystem;
using records::Categories;
using records::kCategoryCount;
using records::kOptionCount;

const fs::path kAssets = CQ_ASSETS_DIR;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool IsPicture(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".png", ".webp", ".jpg", ".jpeg", ".gif", ".bmp", ".svg"};
  return kExtensions.count(path.extension().string()) > 0;
}

// Every picture file under assets/, as a path relative to it ("Sprites/UI/star.webp").
std::vector<std::string> PicturesInAssets() {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets))
    if (entry.is_regular_file() && IsPicture(entry.path()))
      out.push_back(fs::relative(entry.path(), kAssets).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = std::make_unique<records_test::LoadedAssets>(kAssets.string());
    for (const char* code : {"en", "tr"}) {
      auto& table = languages_[code];
      const auto repeated = presentation::ReadLanguageFile(ReadAll(kAssets / "Languages" / (std::string(code) + ".txt")), table);
      repeatedKeys_[code] = repeated ? repeated->key + " on line " + std::to_string(repeated->line) : "";
    }
  }
  static void TearDownTestSuite() { assets_.reset(); }

  static const records::GameRecords& recs() { return assets_->recs; }
  static const std::vector<records::Question>& Questions(int c) { return recs().questionData[c].questions; }
  static const std::vector<records::QuestionSprites>& Pictures(int c) {
    return recs().questionSpriteData[c].questionSprites;
  }

  static inline std::unique_ptr<records_test::LoadedAssets> assets_;
  static inline std::map<std::string, presentation::TranslationTable> languages_;
  static inline std::map<std::string, std::string> repeatedKeys_;
};

TEST_F(ShippedContent, ElevenCuisinesInTheOrderOfCategoriesAndOnlyTheFirstOpen) {
  ASSERT_TRUE(assets_->errors.empty()) << assets_->errors.front();
  ASSERT_EQ(recs().categoryData.categories.size(), size_t(kCategoryCount));
  ASSERT_EQ(recs().questionData.size(), size_t(kCategoryCount));
  for (int c = 0; c < kCategoryCount; ++c) {
    const auto name = std::string(records::CuisineName(static_cast<Categories>(c)));
    SCOPED_TRACE(name);
    EXPECT_EQ(recs().categoryData.categories[c].category, static_cast<Categories>(c));
    // Every cuisine must be opened with a gold key except BASIC, so each cuisine's achievement can be earned.
    EXPECT_EQ(recs().categoryData.categories[c].hasBought, c == 0);
    // The dishes of cuisine c are that cuisine's: their pictures live in its own folder.
    for (const auto& p : Pictures(c))
      EXPECT_EQ(p.questionImage.rfind("Sprites/Dishes/" + name + "/", 0), 0u) << p.questionImage;
  }
}

TEST_F(ShippedContent, EveryCuisineHasTenOrMorePlayableQuestions) {
  size_t total = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(records::CuisineName(static_cast<Categories>(c)));
    const auto& questions = Questions(c);
    EXPECT_GE(questions.size(), 10u);
    ASSERT_EQ(questions.size(), Pictures(c).size());
    total += questions.size();
    std::array<int, kOptionCount> correctAt{};
    for (size_t q = 0; q < questions.size(); ++q) {
      SCOPED_TRACE(questions[q].questionInfo);
      const auto& question = questions[q];
      const auto& pictures = Pictures(c)[q];
      int correct = 0;
      for (int k = 0; k < kOptionCount; ++k) {
        EXPECT_TRUE(question.correctAnswerID[k] == 0 || question.correctAnswerID[k] == 1) << "position " << k;
        correct += question.correctAnswerID[k] != 0;
        correctAt[k] += question.correctAnswerID[k] != 0;
      }
      EXPECT_EQ(correct, 3) << "three correct options to pass, three wrong ones to fail";
      // A new game starts with every question unplayed.
      EXPECT_EQ(question, (records::Question{question.questionInfo, false, false, false, false, 0,
                                             question.correctAnswerID, {}}));
      EXPECT_EQ(std::set<std::string>(pictures.questionOptions.begin(), pictures.questionOptions.end()).size(),
                size_t(kOptionCount))
          << "six different option pictures";
    }
    // The correct options move around: no position is always correct or always wrong.
    for (int k = 0; k < kOptionCount; ++k) {
      EXPECT_GT(correctAt[k], 0) << "position " << k << " is never correct";
      EXPECT_LT(correctAt[k], int(questions.size())) << "position " << k << " is always correct";
    }
  }
  EXPECT_GE(total, 110u);
}

TEST_F(ShippedContent, EveryPictureTheDataNamesExists) {
  auto expectPicture = [](const std::string& path) {
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(fs::is_regular_file(kAssets / path)) << path;
  };
  for (int c = 0; c < kCategoryCount; ++c)
    for (const auto& p : Pictures(c)) {
      expectPicture(p.questionImage);
      for (const auto& option : p.questionOptions) expectPicture(option);
    }
  ASSERT_EQ(recs().cookSprite.size(), size_t(kCategoryCount));
  for (const auto& cook : recs().cookSprite) expectPicture(cook);
  EXPECT_EQ(std::set<std::string>(recs().cookSprite.begin(), recs().cookSprite.end()).size(),
            size_t(kCategoryCount))
      << "each cuisine its own cook";
}

TEST_F(ShippedContent, EveryDishHasItsNameAndInformationInBothLanguages) {
  for (const auto& [code, repeated] : repeatedKeys_) EXPECT_EQ(repeated, "") << "Languages/" << code << ".txt";
  const auto& en = languages_["en"];
  const auto& tr = languages_["tr"];
  std::set<std::string> keys;
  for (int c = 0; c < kCategoryCount; ++c)
    for (size_t q = 0; q < Questions(c).size(); ++q) {
      const std::string& info = Questions(c)[q].questionInfo;
      const std::string& name = Pictures(c)[q].questionName;
      SCOPED_TRACE(info);
      EXPECT_TRUE(keys.insert(info).second) << "two questions share " << info;
      EXPECT_TRUE(keys.insert(name).second) << "two questions share " << name;
      for (const auto* table : {&en, &tr})
        for (const auto& key : {info, name}) {
          const auto it = table->find(key);
          ASSERT_NE(it, table->end()) << key << " is missing from Languages/" << (table == &en ? "en" : "tr");
          EXPECT_FALSE(it->second.empty()) << key;
        }
      EXPECT_NE(en.at(info), tr.at(info)) << "the Turkish information text is not a translation";
    }
}

// A screen reader reads each picture option by its ingredient: "Sprites/Ingredients/bell_pepper.webp" is
// read as Ingredient_bell_pepper, which each language must hold.
TEST_F(ShippedContent, EveryIngredientPictureHasANameInBothLanguages) {
  std::set<std::string> stems;
  for (int c = 0; c < kCategoryCount; ++c)
    for (const auto& sprites : Pictures(c))
      for (const std::string& option : sprites.questionOptions) {
        const size_t slash = option.find_last_of('/'), dot = option.find_last_of('.');
        stems.insert(option.substr(slash + 1, dot - slash - 1));
      }
  ASSERT_GE(stems.size(), 20u);
  for (const std::string code : {"en", "tr"})
    for (const std::string& stem : stems) {
      const auto it = languages_[code].find("Ingredient_" + stem);
      EXPECT_TRUE(it != languages_[code].end() && !it->second.empty()) << "Ingredient_" << stem << " in " << code;
    }
  EXPECT_NE(languages_["en"].at("Ingredient_tomato"), languages_["tr"].at("Ingredient_tomato"));
}

// The cuisines' one table names what the game ships: each cuisine's data file, the name on its screens in
// both languages, and an achievement the game services know (but for the first, which is open from the start).
TEST_F(ShippedContent, TheCuisineTableNamesWhatTheGameShips) {
  std::set<std::string> achievements;
  for (int c = 0; c < kCategoryCount; ++c) {
    const records::Cuisine& cuisine = *records::CuisineAt(c);
    SCOPED_TRACE(std::string(cuisine.id));
    EXPECT_EQ(static_cast<int>(cuisine.category), c);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(CQ_ASSETS_DIR) + "/data/cuisines/" +
                                                 std::string(cuisine.asset) + ".json"));
    for (const char* code : {"en", "tr"})
      EXPECT_TRUE(languages_[code].count("CUISINE_" + std::string(cuisine.id))) << code;
    EXPECT_EQ(cuisine.achievement.empty(), c == 0);
    if (c > 0) {
      EXPECT_NE(services::GPGSIds{}.Find(cuisine.achievement), nullptr);
      EXPECT_TRUE(achievements.insert(std::string(cuisine.achievement)).second) << "two cuisines share one";
    }
  }
  EXPECT_EQ(records::CuisineAt(-1), nullptr);
  EXPECT_EQ(records::CuisineAt(kCategoryCount), nullptr);
}

TEST_F(ShippedContent, ANewPlayerCanTryEveryHintAndEarnASecondCuisine) {
  const auto& player = recs().gameData;
  EXPECT_GT(player.hintCorrect, 0);
  EXPECT_GT(player.hintFalse, 0);
  EXPECT_GT(player.hintInfo, 0);
  EXPECT_GT(player.passTicket, 0);
  EXPECT_EQ(player.goldKey, 0) << "the second cuisine is earned";
  EXPECT_LT(player.currentSilverKey, player.maxSilverKey);
  // A first pass with one wrong tap pays one silver key; passing half of BASIC's questions so, or a third
  // of them without a wrong tap (two keys each), completes the set that makes a gold key.
  const int half = int(Questions(0).size()) / 2;
  EXPECT_GE(player.currentSilverKey + half, player.maxSilverKey);
  EXPECT_GE(player.currentSilverKey + 2 * (int(Questions(0).size()) / 3), player.maxSilverKey);
}

TEST_F(ShippedContent, EveryPictureLoadsWithTheGamesImageLoader) {
  engine::Log log;
  log.SetStderr(false);
  std::vector<std::string> problems;
  log.SetCapture([&](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) problems.emplace_back(line);
  });
  platform::PlatformConfig config;
  config.width = 64;
  config.height = 64;
  config.assetsPath = kAssets.string();
  config.audio = false;
  auto headless = platform::CreateHeadlessPlatform(config, log);
  ASSERT_TRUE(headless);
  const auto pictures = PicturesInAssets();
  ASSERT_FALSE(pictures.empty());
  for (const auto& path : pictures) {
    SCOPED_TRACE(path);
    const engine::TextureId texture = headless->graphics().LoadTexture(path);
    ASSERT_NE(texture, 0);
    const engine::Vec2 size = headless->graphics().TextureSize(texture);
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    if (path.rfind("Sprites/", 0) == 0) {
      EXPECT_LE(size.x, 256);
      EXPECT_LE(size.y, 256);
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// The list assets/SOURCES.md: a table row per picture, "| `path` | what it shows | source | licence |".
TEST_F(ShippedContent, EveryPictureIsListedWithItsSourceAndLicence) {
  std::istringstream list(ReadAll(kAssets / "SOURCES.md"));
  std::map<std::string, std::vector<std::string>> rows;
  for (std::string line; std::getline(list, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
      const auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    ASSERT_EQ(cells.size(), 4u) << line;
    const std::string path = cells[0].substr(1, cells[0].size() - 2);
    EXPECT_TRUE(rows.emplace(path, cells).second) << path << " is listed twice";
  }
  const auto pictures = PicturesInAssets();
  for (const auto& path : pictures) {
    const auto it = rows.find(path);
    if (it == rows.end()) {
      ADD_FAILURE() << path << " is not listed in assets/SOURCES.md";
      continue;
    }
    EXPECT_FALSE(it->second[2].empty()) << path << " has no source";
    EXPECT_FALSE(it->second[3].empty()) << path << " has no licence";
  }
  for (const auto& [path, cells] : rows)
    EXPECT_TRUE(std::binary_search(pictures.begin(), pictures.end(), path)) << path << " is listed but not shipped";
  // The licence that the emoji rows name ships beside the pictures. Every emoji picture (copied, or placed on
  // one the game draws itself) names it; only a drawing of the game's own with no emoji in it doesn't.
  EXPECT_NE(ReadAll(kAssets / "Sprites" / "LICENSE").find("MIT License"), std::string::npos);
  for (const auto& [path, cells] : rows) {
    const bool ownDrawing = cells[3] == "the game's own";
    if (ownDrawing) {
      EXPECT_EQ(cells[2].find(".webp`"), std::string::npos) << path << " names an emoji it is made of";
    }
    if (path.rfind("Sprites/", 0) == 0 && !ownDrawing) {
      EXPECT_NE(cells[3].find("Sprites/LICENSE"), std::string::npos) << path;
    }
  }
}

}  // namespace
