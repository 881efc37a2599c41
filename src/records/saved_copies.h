// The records as their save files last received them in this run, by path. A
// record equal to its copy, whose file the file layer still finds as it left
// it, is what that file holds: a saving moment need not even encode it.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"

namespace records {

class SavedCopies {
 public:
  template <class Record>
  bool Holds(const std::string& path, const Record& record) const {
    const auto it = copies_.find(path);
    if (it == copies_.end()) return false;
    const Record* copy = std::get_if<Record>(&it->second);
    return copy && *copy == record;
  }
  template <class Record>
  void Remember(const std::string& path, const Record& record) {
    copies_.insert_or_assign(path, record);
  }
  void Forget(const std::string& path) { copies_.erase(path); }

 private:
  std::map<std::string, std::variant<GameData, CategoryData, QuestionData>> copies_;
};

}  // namespace records
