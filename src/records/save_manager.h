// Keeps the player's progress across runs: loads the shared records from the
// save files when it becomes active and writes them back whenever the game
// may be left (becoming inactive, focus lost, pause, quit). Also keeps a
// one-time reset copy of the records, taken on the first run, and can bring
// the game back to it.
//
// What the player earns or spends is saved as soon as it is in the records: a
// frame that ends with the records changed since the last saving moment (a
// dish's result, a tap, a retry or reopening paid, a reward, a cuisine
// opened, a hint used, the tutorial, the volume) is a saving moment, at the
// end of that frame (LateUpdate). Saves of changes come at most every
// kChangeSpacing seconds (a slider dragged changes the volume every frame);
// a change within that waits, keeping the frames coming, until it is up. The
// end of the scene is a saving moment too, after every component has become
// inactive, so what their ending paid (a prize wheel stopped mid-spin) is
// saved before the next scene loads the files.
//
// Files, under the persistent-data folder: <saveFolder>/game_saves/ and
// reset_data/game_saves/ each hold gamedata.txt, categorydata.txt and
// questiondata0.txt ... questiondata<n-1>.txt, one per entry of questionData.
// Each file is replaced atomically (the old file whole or the new one whole);
// the files of one saving moment go to the file layer in one batch, so the
// disk is waited for once a save, not once a file. A folder or file that
// can't be written is logged while play goes on:
// one line for each saving moment that failed, the files on disk kept as they
// were; the next saving moment writes every record again. Temporary files
// that a killed run left in the two game_saves folders are removed when the
// manager becomes active, and never read.
//
// A damaged file (not the stream layout, not JSON for its record, a value of
// the wrong kind or out of range, a maxSilverKey below 1) is logged and leaves
// its record untouched; before the next save replaces it, it is kept beside
// itself as <name>.damaged (one copy per file, the newest damage wins; see
// engine/kept_copy.h). A list or text over the bounds of record_limits.h is
// cut with a warning and the rest of the record loads. Whatever is not a
// regular file (a folder, a pipe, a device or a link to one) is never opened
// for reading; a regular file larger than kMaxFileBytes is not read and
// counts as damaged. A file that could not be read (those, no permission, a
// read error) or whose copy could not be kept is never replaced during the
// run (BlockedSaves): each saving moment leaves it out and says so in one
// line. A gamedata.txt that is there but damaged (or unreadable) comes from
// an earlier run, so savedReset is taken as true and the reset copy is not
// written again. savedReset becomes true only once every file of the reset
// copy is on disk; LoadReset with a file of the copy missing, unreadable or
// damaged says so and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "records/blocked_saves.h"
#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"
#include "records/saved_copies.h"

namespace records {

class SaveManager : public engine::ComponentOf<SaveManager> {
 public:
  static constexpr const char* kTypeName = "SaveManager";
  static inline SaveManager* Instance = nullptr;
  static constexpr size_t kMaxFileBytes = 16u << 20;
  // The shortest time between two saves of changes, in seconds of real time.
  static constexpr double kChangeSpacing = 0.25;

  // Whether the save folder is read and written: while false, becoming active loads nothing and SaveGame
  // writes nothing.
  bool usesSaveFolder = false;
  std::string saveFolder = "game_data";
  // The shared records, linked by the scene's assembly; loading overwrites their fields in place.
  GameData* gameData = nullptr;
  CategoryData* categoryData = nullptr;
  std::vector<QuestionData*> questionData;  // entry i is stored in questiondata<i>.txt

  // SaveGameData, SaveCategoryData and SaveQuestionData when usesSaveFolder.
  void SaveGame();
  // LoadGameData, LoadCategoryData and LoadQuestionData, whatever usesSaveFolder holds.
  void LoadGame();
  void SaveGameData();
  void SaveCategoryData();
  void SaveQuestionData();
  void LoadGameData();
  void LoadCategoryData();
  void LoadQuestionData();
  // True when the save folder exists (even empty).
  bool IsThereSaveFile() const;
  // Writes the reset copy from the records.
  void SaveForReset();
  // Brings the records back to the reset copy, saves them and reloads the scene.
  void LoadReset();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool IsInstance() const { return Instance == this; }
  std::string SaveFolderPath() const;
  std::string FilePath(const std::string& fileName) const;
  // One operation (a saving moment, a load) from its outermost call to its
  // end: the files it saves, written together when it ends, and its problems,
  // logged then: one line for the files that couldn't be written, one for a
  // folder that couldn't be made.
  class Report;
  friend class Report;
  // Creates the save folder and its game_saves folder when missing; false (reported) when that fails.
  bool PrepareFolders();
  void RemoveTemporaries();
  // The records as the last saving moment, load or start left them: a frame ending with them otherwise
  // saves. Copies: they are compared, never written back.
  struct LastSeen {
    GameData game;
    CategoryData categories;
    std::vector<QuestionData> questions;
  };
  bool RecordsChanged() const;
  void RememberRecords();
  template <class Record>
  void SaveRecord(const Record& record, const std::string& fileName);
  enum class LoadResult { Missing, Loaded, Damaged };
  template <class Record>
  LoadResult LoadRecord(Record& record, const std::string& fileName);
  // Keeps a damaged file as <path>.damaged (replacing an older copy), or blocks it when it can't; the end of
  // the log line that says so.
  std::string KeepDamaged(const std::string& path);

  std::string previousFolder;
  SavedCopies copies_;  // what the files last received
  Report* report_ = nullptr;  // the outermost operation's, while one runs
  BlockedSaves blocked_;
  bool lastSaveComplete_ = true;  // the last outermost operation wrote every file it meant to
  LastSeen lastSeen_;
  double lastChangeSave_ = -kChangeSpacing;  // when a change was last saved (realtimeSinceStartup)
  // While LoadReset loads the reset copy: the files of it that are missing, unreadable or damaged.
  std::vector<std::string>* resetProblems_ = nullptr;
};

}  // namespace records
