// The game's log: three levels, each line to standard error and, when a file
// is attached (window runs), to a file in the data folder that a player can
// send with a bug report. Tests may capture the lines.
//
// The data folder keeps the log of this run and of the run before: attaching
// moves the older file to "<path>.1" (replacing the one before it) and starts
// a new file, created new and exclusive (never written through a link). A
// run's file holds at most kMaxFileBytes; the lines after that go only to
// standard error.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static constexpr size_t kMaxFileBytes = 8u << 20;

  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log();

  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);

  // Keeps the file at path as path + ".1" and writes every later line to a
  // new file at path as well; false when it can't be created.
  bool AttachFile(const std::string& path);
  void SetStderr(bool on) { stderr_ = on; }
  // Called for every line (tests use it to see what was logged).
  void SetCapture(std::function<void(LogLevel, std::string_view)> capture) { capture_ = std::move(capture); }

  static const char* LevelName(LogLevel level);

 private:
  void CloseFile();
  bool stderr_ = true;
  int file_ = -1;
  size_t fileBytes_ = 0;
  std::function<void(LogLevel, std::string_view)> capture_;
};

}  // namespace engine
