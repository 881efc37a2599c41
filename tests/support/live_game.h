// The game binary, headless (or in a window on the given X display), on a
// data folder, reading its script as the test sends it, so that the disk can
// be looked at between commands. Its standard error (the log) goes to
// "<data folder>.log".
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace cqtest {

class LiveGame {
 public:
  explicit LiveGame(const std::string& dataDir, const std::string& display = "");
  ~LiveGame();
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  void Send(const std::string& lines);
  // Sends "dump records" and returns its lines: by the time they arrive, every earlier command has run.
  std::vector<std::string> DumpRecords();
  // Sends quit and waits for the game to end; its exit status (-1 if it still runs after 30 s).
  int Quit();
  // Ends the game with SIGKILL, as a crash or the phone's task killer would.
  void Kill();
  // Sends the signal, keeps the script open, and waits up to 10 s for the game to end: its exit status
  // (128 + the signal when it killed the game), or -1 if it still runs (the destructor ends it).
  int Signal(int signal);
  std::string Log() const;

 private:
  // Waits for the end for at most the given hundredths of a second; the exit status or -1.
  int WaitForEnd(int hundredths);

  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  int status_ = -1;
  std::string buffer_, logPath_;
};

}  // namespace cqtest
