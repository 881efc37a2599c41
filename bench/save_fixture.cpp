/*
 * Builds a game's records in memory, connects them to a save manager inside a running engine, and
 * measures the files a save leaves in a temporary folder. The constructor fills the records first,
 * then starts the engine, whose scene builder hands the manager pointers into those same records.
 * ChangeRecords and PlayDishMoment therefore edit what the next save reads, with no copying step
 * between. The destructor stops the engine and then deletes the folder.
 */
#include "save_fixture.h"

#include <stdlib.h>

#include <filesystem>

namespace bench {

namespace fs = std::filesystem;

// Expects fresh records: notifications and categories are appended, so a second call would double
// them, while the question lists are replaced.
void FillFullSize(records::GameRecords& r, int contentScale) {
  r.gameData.userId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.gameData.currentStars = 412;
  r.gameData.volume = -12.5f;
  for (int i = 0; i < 6; ++i)
    r.gameData.notificationsANDROID.push_back({i % 2 == 0, 1000 + i, "Bugün ne pişirsek?",
                                               "Yeni bir mutfak seni bekliyor: İskender, lahmacun ve künefe!",
                                               "icon_small", "icon_large", records::NotificationTimeFormat::HOURS});
  for (int c = 0; c < records::kCategoryCount; ++c)
    r.categoryData.categories.push_back({static_cast<records::Categories>(c), c < 4, 1});
  // Only the question lists grow with the scale; the categories stay at kCategoryCount.
  const int cuisines = records::kCategoryCount * contentScale;
  r.questionData.assign(cuisines, {});
  r.questionSpriteData.assign(cuisines, {});
  for (int c = 0; c < cuisines; ++c) {
    for (int q = 0; q < 10; ++q) {
      records::Question question;
      question.questionInfo = "Info_Cuisine" + std::to_string(c) + "_DishNumber" + std::to_string(q);
      question.isQuestionAnswered = q % 3 == 0;
      question.isQuestionPlayedMoreThanOne = q % 3 == 0;
      question.questionPoint = q % 4;
      question.correctAnswerID = {1, 0, 0, 1, 1, 0};
      question.clickedButtons = {q % 2 == 0, false, true, false, false, false};
      r.questionData[c].questions.push_back(question);
      records::QuestionSprites pictures;
      pictures.questionImage = "Sprites/Dishes/cuisine" + std::to_string(c) + "/dish" + std::to_string(q) + ".png";
      for (int k = 0; k < records::kOptionCount; ++k)
        pictures.questionOptions[k] = "Sprites/Ingredients/ingredient" + std::to_string(q * 6 + k) + ".png";
      r.questionSpriteData[c].questionSprites.push_back(pictures);
    }
  }
}

// The cases are cumulative, each returning before the wider changes. The remainders keep values in
// range yet different after every call: the dish edited here starts at 1 point and goes 2, 3, 0,
// 1. It needs at least four cuisines.
void ChangeRecords(records::GameRecords& r, SaveChange change) {
  if (change == SaveChange::kNothing) return;
  r.gameData.currentStars += 1;
  r.gameData.currentSilverKey = (r.gameData.currentSilverKey + 1) % 10;
  records::Question& dish = r.questionData[3].questions[1];
  dish.questionPoint = (dish.questionPoint + 1) % 4;
  dish.isQuestionAnswered = true;
  if (change == SaveChange::kOneDish) return;
  // Prices cycle through 1 to 9: 1 becomes 2, and 9 becomes 1.
  for (auto& category : r.categoryData.categories) category.price = category.price % 9 + 1;
  for (auto& data : r.questionData) data.questions[0].questionPoint = (data.questions[0].questionPoint + 1) % 4;
}

void PlayDishMoment(records::GameRecords& r, int dish, int moment) {
  const size_t cuisines = r.questionData.size();
  records::QuestionData& data = r.questionData[static_cast<size_t>(dish) % cuisines];
  // With 11 cuisines of ten questions, dish 12 is question 1 of cuisine 1, and dish 110 comes back
  // to question 0 of cuisine 0.
  records::Question& q = data.questions[static_cast<size_t>(dish) / cuisines % data.questions.size()];
  // Without this, a dish played again would still have its taps set, and the first two moments
  // would change nothing.
  if (moment == 0) q.clickedButtons = {};  // a new attempt
  // The correct options of the fixture's questions are 0, 3 and 4.
  const size_t taps[kDishMoments] = {0, 3, 4};
  q.clickedButtons[taps[moment]] = true;
  if (moment < kDishMoments - 1) return;
  q.isQuestionAnswered = true;
  q.isQuestionPlayedMoreThanOne = true;
  q.questionPoint = 3;
  r.gameData.currentStars += 3;
  r.gameData.currentSilverKey += 2;
  // The surplus carries over: with a maximum of 10, 9 + 2 leaves 1 silver key and adds a gold one.
  if (r.gameData.currentSilverKey >= r.gameData.maxSilverKey) {
    r.gameData.currentSilverKey -= r.gameData.maxSilverKey;
    r.gameData.goldKey += 1;
  }
}

SaveFixture::SaveFixture(int contentScale, const std::string& folder) {
  std::string pattern = ((folder.empty() ? fs::temp_directory_path() : fs::path(folder)) / "cq-bench-save-XXXXXX").string();
  // mkdtemp writes the final name into pattern; dir_ stays empty if it fails, and the destructor
  // then removes nothing.
  if (mkdtemp(pattern.data())) dir_ = pattern;
  FillFullSize(recs_, contentScale);
  engine::EngineConfig config;
  config.dataPath = dir_;
  engine_ = std::make_unique<engine::Engine>(config);
  engine_->log().SetStderr(false);
  engine_->scene().SetBuildScenes({[this](engine::Scene& scene) {
    auto& m = scene.CreateObject("SaveManager").AddComponent<records::SaveManager>();
    m.usesSaveFolder = true;
    m.gameData = &recs_.gameData;
    m.categoryData = &recs_.categoryData;
    // These point at the vector's elements, so questionData must not be resized while the manager
    // is in use.
    for (auto& q : recs_.questionData) m.questionData.push_back(&q);
    manager_ = &m;
  }});
  engine_->Start();
  engine_->Frame(1.0f / 60.0f);
  // manager_ is null until the scene builder has run, so this must follow the start.
  manager_->SaveGame();
}

SaveFixture::~SaveFixture() {
  engine_.reset();
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

// A folder that cannot be opened yields no entries, so the result is 0.
double SaveFixture::SavedBytes() const {
  std::error_code ec;
  double bytes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(dir_) / "game_data" / "game_saves", ec))
    bytes += static_cast<double>(entry.file_size(ec));
  return bytes;
}

double SaveFixture::SavedFiles() const {
  std::error_code ec;
  double files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(dir_) / "game_data" / "game_saves", ec))
    ++files;
  return files;
}

}  // namespace bench
