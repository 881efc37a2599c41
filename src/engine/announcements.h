// What the game says aloud to a player who cannot see the screen: a right or
// wrong pick, a result and what it paid, a pop-up that opened. The browser's
// page reads them out through its live region; the driver can print them.
// Nobody listening on the desktop: only the newest few are kept.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace engine {

class Announcements {
 public:
  static constexpr size_t kKept = 16;

  void Say(std::string text) {
    if (text.empty()) return;
    said_.push_back(std::move(text));
    if (said_.size() > kKept) said_.pop_front();
  }
  // What was said since the last call, oldest first.
  std::vector<std::string> Take() {
    std::vector<std::string> out(said_.begin(), said_.end());
    said_.clear();
    return out;
  }

 private:
  std::deque<std::string> said_;
};

}  // namespace engine
