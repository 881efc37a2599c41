#include "records/save_manager.h"

#include <type_traits>

#include "engine/engine.h"
#include "engine/instance.h"
#include "quiz/game_manager.h"
#include "records/record_json.h"
#include "records/string_stream.h"

namespace records {
namespace {

constexpr const char* kResetFolder = "reset_data";
constexpr const char* kSavesFolder = "game_saves";
constexpr const char* kGameDataFile = "gamedata.txt";
constexpr const char* kCategoryDataFile = "categorydata.txt";
// Added to the name of a damaged file for the copy kept of it.
constexpr const char* kDamagedSuffix = ".damaged";

std::string QuestionDataFile(size_t index) { return "questiondata" + std::to_string(index) + ".txt"; }

constexpr const char* kPrefix = "<Save Manager> ";

}  // namespace

// --- lifecycle ---

void SaveManager::Awake() {
  // A second save manager (the scene loaded again while one lives) removes itself.
  engine::ClaimInstance(Instance, *this);
}

void SaveManager::OnEnable() {
  if (IsInstance() && isActive) LoadGame();
}

void SaveManager::Start() {
  if (!IsInstance()) return;
  // The game controller holds the same records: its links are taken over here (a scene without one keeps its own).
  if (const quiz::GameManager* game = quiz::GameManager::Instance) {
    gameData = game->gameData;
    categoryData = game->categoryData;
    questionData = game->questionData;
  }
  if (gameData && !gameData->savedReset) {
    SaveForReset();
    gameData->savedReset = true;
  }
}

void SaveManager::OnDisable() {
  if (IsInstance()) SaveGame();
}

void SaveManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void SaveManager::OnApplicationFocus(bool hasFocus) {
  if (IsInstance() && !hasFocus) SaveGame();
}

void SaveManager::OnApplicationPause(bool paused) {
  if (IsInstance() && paused) SaveGame();
}

void SaveManager::OnApplicationQuit() {
  if (IsInstance()) SaveGame();
}

// --- saving and loading ---

void SaveManager::SaveGame() {
  if (!isActive) return;
  SaveGameData();
  SaveCategoryData();
  SaveQuestionData();
}

void SaveManager::LoadGame() {
  LoadGameData();
  LoadCategoryData();
  LoadQuestionData();
}

void SaveManager::SaveGameData() {
  if (!PrepareFolders()) return;
  if (gameData) SaveRecord(*gameData, kGameDataFile);
}

void SaveManager::SaveCategoryData() {
  if (!PrepareFolders()) return;
  if (categoryData) SaveRecord(*categoryData, kCategoryDataFile);
}

void SaveManager::SaveQuestionData() {
  if (!PrepareFolders()) return;
  for (size_t i = 0; i < questionData.size(); ++i)
    if (questionData[i]) SaveRecord(*questionData[i], QuestionDataFile(i));
}

void SaveManager::LoadGameData() {
  if (!PrepareFolders()) return;
  // A player file that is there but damaged was written by an earlier run, so the reset copy was taken then:
  // it must not be taken again from what is in memory now.
  if (gameData && LoadRecord(*gameData, kGameDataFile) == LoadResult::Damaged) gameData->savedReset = true;
}

void SaveManager::LoadCategoryData() {
  if (!PrepareFolders()) return;
  if (categoryData) LoadRecord(*categoryData, kCategoryDataFile);
}

void SaveManager::LoadQuestionData() {
  if (!PrepareFolders()) return;
  for (size_t i = 0; i < questionData.size(); ++i)
    if (questionData[i]) LoadRecord(*questionData[i], QuestionDataFile(i));
}

bool SaveManager::IsThereSaveFile() const { return engine().files().IsDirectory(SaveFolderPath()); }

void SaveManager::SaveForReset() {
  previousFolder = saveFolder;
  saveFolder = kResetFolder;
  SaveGame();
  saveFolder = previousFolder;
}

void SaveManager::LoadReset() {
  previousFolder = saveFolder;
  saveFolder = kResetFolder;
  LoadGame();
  saveFolder = previousFolder;
  // The restored state is not a new reset copy.
  if (gameData) gameData->savedReset = true;
  SaveGame();
  scene().LoadScene(scene().buildIndex());
}

// --- files ---

std::string SaveManager::SaveFolderPath() const { return engine::JoinPath(engine().persistentDataPath(), saveFolder); }

std::string SaveManager::FilePath(const std::string& fileName) const {
  return engine::JoinPath(engine::JoinPath(SaveFolderPath(), kSavesFolder), fileName);
}

bool SaveManager::PrepareFolders() {
  engine::FileSystem& files = engine().files();
  const std::string folder = SaveFolderPath();
  if (!IsThereSaveFile() && !files.CreateDirectories(folder)) {
    engine().log().Error(std::string(kPrefix) + "Cannot create the save folder " + folder);
    return false;
  }
  const std::string saves = engine::JoinPath(folder, kSavesFolder);
  if (!files.IsDirectory(saves) && !files.CreateDirectories(saves)) {
    engine().log().Error(std::string(kPrefix) + "Cannot create the save folder " + saves);
    return false;
  }
  return true;
}

template <class Record>
void SaveManager::SaveRecord(const Record& record, const std::string& fileName) {
  engine::FileSystem& files = engine().files();
  const std::string path = FilePath(fileName);
  std::string error;
  if (!files.WriteAtomic(path, EncodeStringStream(ToJson(record)), files.durableWrites, &error))
    engine().log().Error(std::string(kPrefix) + "Cannot write " + path + " (" + error + "); the old file is kept");
}

template <class Record>
SaveManager::LoadResult SaveManager::LoadRecord(Record& record, const std::string& fileName) {
  engine::FileSystem& files = engine().files();
  const std::string path = FilePath(fileName);
  if (!files.Exists(path)) return LoadResult::Missing;  // nothing saved yet: the record keeps its contents
  const auto bytes = files.ReadAll(path);
  if (!bytes) {
    engine().log().Error(std::string(kPrefix) + "Cannot read " + path + "; its record is kept as it was");
    return LoadResult::Damaged;
  }
  std::string error, warning;
  const auto text = DecodeStringStream(*bytes, &error);
  bool applied = false;
  if constexpr (std::is_same_v<Record, QuestionData>)
    applied = text && ApplySavedJson(*text, record, &error, &warning);
  else
    applied = text && ApplyJson(*text, record, &error);
  if (applied) {
    if (!warning.empty()) engine().log().Warning(std::string(kPrefix) + path + ": " + warning);
    return LoadResult::Loaded;
  }
  engine().log().Error(std::string(kPrefix) + "Damaged save file " + path + " (" + error +
                       "); its record is kept as it was" + KeepDamaged(path, *bytes));
  return LoadResult::Damaged;
}

std::string SaveManager::KeepDamaged(const std::string& path, const std::string& bytes) {
  // The next save replaces the file; what it held stays beside it for whoever wants to mend it by hand.
  engine::FileSystem& files = engine().files();
  const std::string copy = path + kDamagedSuffix;
  std::string error;
  if (!files.WriteAtomic(copy, bytes, files.durableWrites, &error))
    return ", and it cannot be kept as " + copy + " (" + error + ")";
  return ", and the file is kept as " + copy;
}

}  // namespace records
