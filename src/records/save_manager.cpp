#include "records/save_manager.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "engine/engine.h"
#include "engine/instance.h"
#include "engine/kept_copy.h"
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

class SaveManager::Report {
 public:
  explicit Report(SaveManager& manager) : manager_(manager), outermost_(manager.report_ == nullptr) {
    if (outermost_) manager_.report_ = this;
  }
  ~Report() {
    if (!outermost_) return;
    manager_.report_ = nullptr;
    WriteQueued();
    engine::Log& log = manager_.engine().log();
    for (const std::string& folder : folders_)
      log.Error(std::string(kPrefix) + "Cannot create the save folder " + folder);
    if (writes_ == 1) log.Error(std::string(kPrefix) + "Cannot write " + firstWrite_ + "; the old file is kept");
    if (writes_ > 1)
      log.Error(std::string(kPrefix) + "Cannot write " + firstWrite_ + " nor " + std::to_string(writes_ - 1) +
                " more save file(s); the old files are kept");
    if (!blocked_.empty())
      log.Error(std::string(kPrefix) + "Not saved, so that what stands there is kept: " + blocked_);
    manager_.lastSaveComplete_ = folders_.empty() && writes_ == 0 && blocked_.empty();
    // A save that failed is not tried again every frame: the log said so, and the next saving moment tries.
    manager_.RememberRecords();
  }
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // The save folders found or made in this operation: they are not looked at again in it.
  bool Prepared(const std::string& folder) const {
    return std::find(prepared_.begin(), prepared_.end(), folder) != prepared_.end();
  }
  void MarkPrepared(const std::string& folder) {
    if (!Prepared(folder)) prepared_.push_back(folder);
  }
  void FolderFailed(const std::string& folder) {
    for (const std::string& f : folders_)
      if (f == folder) return;
    folders_.push_back(folder);
  }
  void WriteFailed(const std::string& path, const std::string& why) {
    if (writes_++ == 0) firstWrite_ = path + " (" + why + ")";
  }
  // A file that this run must not replace (BlockedSaves), left out of the operation.
  void Blocked(const std::string& path, const std::string& why) {
    blocked_ += (blocked_.empty() ? "" : "; ") + path + " (" + why + ")";
  }
  // The operation's files are written together when it ends, so that the disk is waited for once;
  // written runs for each file once it holds its bytes.
  void Queue(std::string path, std::string bytes, std::function<void()> written = {}) {
    engine::FileWrite& file = queued_.emplace_back();
    file.path = std::move(path);
    file.bytes = std::move(bytes);
    onWritten_.push_back(std::move(written));
  }

 private:
  void WriteQueued() {
    if (queued_.empty()) return;
    engine::FileSystem& files = manager_.engine().files();
    files.WriteAtomicAll(queued_, files.durableWrites);
    for (size_t i = 0; i < queued_.size(); ++i) {
      if (!queued_[i].written) WriteFailed(queued_[i].path, queued_[i].error);
      else if (onWritten_[i]) onWritten_[i]();
    }
  }

  SaveManager& manager_;
  bool outermost_;
  std::vector<std::string> folders_;
  std::string firstWrite_;
  int writes_ = 0;
  std::vector<engine::FileWrite> queued_;
  std::vector<std::function<void()>> onWritten_;
  std::string blocked_;  // the files left out, each with why
  std::vector<std::string> prepared_;
};

// --- lifecycle ---

void SaveManager::Awake() {
  // A second save manager (the scene loaded again while one lives) removes itself.
  engine::ClaimInstance(Instance, *this);
}

void SaveManager::OnEnable() {
  if (!IsInstance() || !usesSaveFolder) return;
  RemoveTemporaries();
  LoadGame();
}

void SaveManager::Start() {
  if (!IsInstance()) return;
  if (gameData && !gameData->savedReset) {
    SaveForReset();
    // Only a reset copy that is whole on disk counts as written (with usesSaveFolder false nothing is written,
    // and nothing was meant to be); otherwise the next start tries again.
    if (lastSaveComplete_ || !usesSaveFolder)
      gameData->savedReset = true;
    else
      engine().log().Error(std::string(kPrefix) + "The reset copy could not be written whole; the next start " +
                           "writes it again");
  }
  // Taking the reset copy is not the player's doing: it reaches the save folder with the next saving moment.
  RememberRecords();
}

void SaveManager::LateUpdate() {
  if (!IsInstance() || !usesSaveFolder || !RecordsChanged()) return;
  const double now = engine().time().realtimeSinceStartup;
  if (now - lastChangeSave_ < kChangeSpacing) {
    engine().StayAwake();  // the frame that may save comes soon, even on a still screen
    return;
  }
  lastChangeSave_ = now;
  SaveGame();
}

void SaveManager::OnDisable() {
  if (IsInstance()) SaveGame();
}

void SaveManager::OnDestroy() {
  // Every component of the ending scene has become inactive by now; what that changed is saved before the
  // next scene loads the files.
  if (IsInstance()) SaveGame();
  engine::ReleaseInstance(Instance, *this);
}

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
  if (!usesSaveFolder) return;
  Report report(*this);
  SaveGameData();
  SaveCategoryData();
  SaveQuestionData();
}

void SaveManager::LoadGame() {
  Report report(*this);
  LoadGameData();
  LoadCategoryData();
  LoadQuestionData();
}

void SaveManager::SaveGameData() {
  Report report(*this);
  if (!PrepareFolders()) return;
  if (gameData) SaveRecord(*gameData, kGameDataFile);
}

void SaveManager::SaveCategoryData() {
  Report report(*this);
  if (!PrepareFolders()) return;
  if (categoryData) SaveRecord(*categoryData, kCategoryDataFile);
}

void SaveManager::SaveQuestionData() {
  Report report(*this);
  if (!PrepareFolders()) return;
  for (size_t i = 0; i < questionData.size(); ++i)
    if (questionData[i]) SaveRecord(*questionData[i], QuestionDataFile(i));
}

void SaveManager::LoadGameData() {
  Report report(*this);
  if (!PrepareFolders()) return;
  // A player file that is there but damaged was written by an earlier run, so the reset copy was taken then:
  // it must not be taken again from what is in memory now.
  if (gameData && LoadRecord(*gameData, kGameDataFile) == LoadResult::Damaged) gameData->savedReset = true;
}

void SaveManager::LoadCategoryData() {
  Report report(*this);
  if (!PrepareFolders()) return;
  if (categoryData) LoadRecord(*categoryData, kCategoryDataFile);
}

void SaveManager::LoadQuestionData() {
  Report report(*this);
  if (!PrepareFolders()) return;
  for (size_t i = 0; i < questionData.size(); ++i)
    if (questionData[i]) LoadRecord(*questionData[i], QuestionDataFile(i));
}

bool SaveManager::IsThereSaveFile() const { return engine().files().IsDirectory(SaveFolderPath()); }

void SaveManager::SaveForReset() {
  Report report(*this);
  previousFolder = saveFolder;
  saveFolder = kResetFolder;
  SaveGame();
  saveFolder = previousFolder;
}

void SaveManager::LoadReset() {
  Report report(*this);
  // A reset either brings back every record of the copy or changes nothing: a copy with a file missing or
  // damaged would reset some records and keep others.
  const GameData game = gameData ? *gameData : GameData{};
  const CategoryData categories = categoryData ? *categoryData : CategoryData{};
  std::vector<QuestionData> questions;
  for (const QuestionData* q : questionData) questions.push_back(q ? *q : QuestionData{});
  std::vector<std::string> problems;
  resetProblems_ = &problems;
  previousFolder = saveFolder;
  saveFolder = kResetFolder;
  LoadGame();
  saveFolder = previousFolder;
  resetProblems_ = nullptr;
  if (!problems.empty()) {
    if (gameData) *gameData = game;
    if (categoryData) *categoryData = categories;
    for (size_t i = 0; i < questionData.size(); ++i)
      if (questionData[i]) *questionData[i] = questions[i];
    std::string files;
    for (const std::string& p : problems) files += (files.empty() ? "" : ", ") + p;
    engine().log().Error(std::string(kPrefix) + "The reset copy cannot be loaded (" + files +
                         "); nothing is reset");
    return;
  }
  // The restored state is not a new reset copy.
  if (gameData) gameData->savedReset = true;
  SaveGame();
  scene().LoadScene(scene().buildIndex());
}

bool SaveManager::RecordsChanged() const {
  if (gameData && !(*gameData == lastSeen_.game)) return true;
  if (categoryData && !(*categoryData == lastSeen_.categories)) return true;
  if (questionData.size() != lastSeen_.questions.size()) return true;
  for (size_t i = 0; i < questionData.size(); ++i)
    if (questionData[i] && !(*questionData[i] == lastSeen_.questions[i])) return true;
  return false;
}

void SaveManager::RememberRecords() {
  if (gameData) lastSeen_.game = *gameData;
  if (categoryData) lastSeen_.categories = *categoryData;
  lastSeen_.questions.resize(questionData.size());
  for (size_t i = 0; i < questionData.size(); ++i)
    if (questionData[i]) lastSeen_.questions[i] = *questionData[i];
}

// --- files ---

std::string SaveManager::SaveFolderPath() const { return engine::JoinPath(engine().persistentDataPath(), saveFolder); }

std::string SaveManager::FilePath(const std::string& fileName) const {
  return engine::JoinPath(engine::JoinPath(SaveFolderPath(), kSavesFolder), fileName);
}

bool SaveManager::PrepareFolders() {
  engine::FileSystem& files = engine().files();
  const std::string folder = SaveFolderPath();
  if (report_->Prepared(folder)) return true;
  if (!IsThereSaveFile() && !files.CreateDirectories(folder)) {
    report_->FolderFailed(folder);
    return false;
  }
  const std::string saves = engine::JoinPath(folder, kSavesFolder);
  if (!files.IsDirectory(saves) && !files.CreateDirectories(saves)) {
    report_->FolderFailed(saves);
    return false;
  }
  report_->MarkPrepared(folder);
  return true;
}

void SaveManager::RemoveTemporaries() {
  // The only writer of these folders is this game (one game per data folder), and it writes nothing between
  // its saving moments: a temporary file found now was left by a run that was killed while saving.
  engine::FileSystem& files = engine().files();
  for (const std::string& folder : {saveFolder, std::string(kResetFolder)}) {
    const std::string saves =
        engine::JoinPath(engine::JoinPath(engine().persistentDataPath(), folder), kSavesFolder);
    if (const int removed = files.RemoveTemporaries(saves))
      engine().log().Info(std::string(kPrefix) + "Removed " + std::to_string(removed) +
                          " temporary file(s) that a run ended while saving left in " + saves);
  }
}

template <class Record>
void SaveManager::SaveRecord(const Record& record, const std::string& fileName) {
  const std::string path = FilePath(fileName);
  if (const std::string* why = blocked_.Why(path)) {
    report_->Blocked(path, *why);
    return;
  }
  engine::FileSystem& files = engine().files();
  if (copies_.Holds(path, record) && files.StillHolds(path, files.durableWrites)) return;  // its file holds it
  copies_.Forget(path);
  report_->Queue(path, EncodeStringStream(ToJson(record)), [this, path, record] { copies_.Remember(path, record); });
}

template <class Record>
SaveManager::LoadResult SaveManager::LoadRecord(Record& record, const std::string& fileName) {
  engine::FileSystem& files = engine().files();
  const std::string path = FilePath(fileName);
  const engine::FileRead read = files.ReadRegularFile(path, kMaxFileBytes);
  // A file that loads (or none at all) may be replaced again, whatever an earlier load found there.
  if (read.missing) {
    blocked_.Unblock(path);
    if (resetProblems_) resetProblems_->push_back(fileName + " is missing");
    return LoadResult::Missing;  // nothing saved yet: the record keeps its contents
  }
  if (resetProblems_ && !read.bytes) resetProblems_->push_back(fileName + " cannot be read");
  if (read.tooLarge) {
    // Never a file this game wrote; it is too large to read, but it is a file, and its copy is kept.
    engine().log().Error(std::string(kPrefix) + "Damaged save file " + path + " (" + read.error +
                         "); its record is kept as it was" + KeepDamaged(path));
    return LoadResult::Damaged;
  }
  if (!read.bytes) {
    // Not read (no permission, a read error, a pipe or a folder there): what it holds is unknown and may be the
    // player's progress, so nothing replaces it during this run.
    blocked_.Block(path, "it could not be read when it was loaded: " + read.error);
    engine().log().Error(std::string(kPrefix) + "Cannot read save file " + path + " (" + read.error +
                         "); its record is kept as it was, and the file is not replaced during this run");
    return LoadResult::Damaged;
  }
  const std::string& bytes = *read.bytes;
  std::string error, warning;
  const auto text = DecodeStringStream(bytes, &error);
  bool applied = false;
  if constexpr (std::is_same_v<Record, QuestionData>)
    applied = text && ApplySavedJson(*text, record, &error, &warning);
  else
    applied = text && ApplyJson(*text, record, &error, &warning);
  if (applied) {
    blocked_.Unblock(path);
    if (!warning.empty()) engine().log().Warning(std::string(kPrefix) + path + ": " + warning);
    return LoadResult::Loaded;
  }
  if (resetProblems_) resetProblems_->push_back(fileName + " is damaged");
  engine().log().Error(std::string(kPrefix) + "Damaged save file " + path + " (" + error +
                       "); its record is kept as it was" + KeepDamaged(path));
  return LoadResult::Damaged;
}

std::string SaveManager::KeepDamaged(const std::string& path) {
  // The next save replaces the file; what it held stays beside it for whoever wants to mend it by hand. When
  // no copy can be kept, the file itself is all that is left of it, and nothing replaces it during this run.
  const std::string copy = path + kDamagedSuffix;
  std::string error;
  if (!engine().files().KeepCopy(path, copy, &error)) {
    blocked_.Block(path, "it was damaged and could not be kept as " + copy);
    return ", and it cannot be kept as " + copy + " (" + error + "): the file is not replaced during this run";
  }
  blocked_.Unblock(path);
  return ", and the file is kept as " + copy;
}

}  // namespace records
