// A script read from a file descriptor (standard input, or a file the game
// opened), while watching a second descriptor: when that one becomes
// readable during a wait for the script (a signal asking the game to quit),
// the wait ends and the script ends there, so the game quits as a player
// would instead of waiting for the next line.
#pragma once

#include <functional>
#include <string>

#include "app/script_driver.h"

namespace app {

class FdScriptSource final : public ScriptSource {
 public:
  // stop: called when the watched descriptor is readable; true ends the script.
  FdScriptSource(int fd, int watchFd, std::function<bool()> stop)
      : fd_(fd), watchFd_(watchFd), stop_(std::move(stop)) {}
  Read Next(std::string& line) override;

 private:
  // Waits for more of the script; false at its end or when the wait was ended.
  bool Fill();

  int fd_;
  int watchFd_;
  std::function<bool()> stop_;
  std::string buffer_;  // read, not yet handed out
  size_t start_ = 0;    // where the next line begins in buffer_
  bool ended_ = false;    // nothing more is read
  bool stopped_ = false;  // the wait was ended: a line begun is not run
};

}  // namespace app
