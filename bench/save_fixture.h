// A started game on a temporary data folder with an active save manager, and
// records of the full game's size: eleven cuisines of ten questions (six
// options each, picture names and information keys) and a few scheduled
// notifications, or with the content multiplied (contentScale k: 11 k
// generated cuisines of the same fixture questions, each in its own file).
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "records/game_records.h"
#include "records/save_manager.h"

namespace bench {

void FillFullSize(records::GameRecords& r, int contentScale = 1);

// What changes between two saving moments.
enum class SaveChange {
  kNothing,  // no record
  kOneDish,  // the player record and one cuisine's questions, as one played dish changes them
  kAll,      // every record
};
void ChangeRecords(records::GameRecords& r, SaveChange change);

// One dish played to three stars at a player's pace changes the records in kDishMoments frames, each of them
// a saving moment of what it changed: the first correct tap, the second, then the third with the pass it
// brings (the stars and keys). PlayDishMoment makes the change of one of them (0 to kDishMoments - 1) to the
// records, for dish number `dish` (dishes go round the cuisines).
inline constexpr int kDishMoments = 3;
void PlayDishMoment(records::GameRecords& r, int dish, int moment);

class SaveFixture {
 public:
  // folder: where the data folder is made (the system's temporary folder when empty).
  explicit SaveFixture(int contentScale = 1, const std::string& folder = "");
  ~SaveFixture();
  SaveFixture(const SaveFixture&) = delete;
  SaveFixture& operator=(const SaveFixture&) = delete;

  records::SaveManager& manager() { return *manager_; }
  records::GameRecords& records() { return recs_; }
  engine::Engine& engine() { return *engine_; }
  const std::string& dataDir() const { return dir_; }
  // The bytes of one save's files and how many files it holds.
  double SavedBytes() const;
  double SavedFiles() const;

 private:
  std::string dir_;
  records::GameRecords recs_;
  std::unique_ptr<engine::Engine> engine_;
  records::SaveManager* manager_ = nullptr;
};

}  // namespace bench
