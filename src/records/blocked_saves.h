// The save files that this run must not replace: ones whose bytes could not
// be read when they were loaded (no permission, a read error, a pipe or a
// folder at their name), and damaged ones whose copy could not be kept. What
// stands there may be all that is left of the player's progress, so it stays
// as it is until a later load reads it (or finds it gone). Each saving moment
// leaves them out and says so in one line.
#pragma once

#include <map>
#include <string>

namespace records {

class BlockedSaves {
 public:
  void Block(const std::string& path, std::string why) { blocked_[path] = std::move(why); }
  void Unblock(const std::string& path) { blocked_.erase(path); }
  // Why the file must not be replaced, or nullptr when it may.
  const std::string* Why(const std::string& path) const {
    const auto it = blocked_.find(path);
    return it == blocked_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::string> blocked_;
};

}  // namespace records
