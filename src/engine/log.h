// The game's log: three levels, each line to standard error and, when a file
// is attached (window runs), to a file in the data folder that a player can
// send with a bug report. Tests may capture the lines.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);

  // Appends every later line to this file as well; false when it can't be opened.
  bool AttachFile(const std::string& path);
  void SetStderr(bool on) { stderr_ = on; }
  // Called for every line (tests use it to see what was logged).
  void SetCapture(std::function<void(LogLevel, std::string_view)> capture) { capture_ = std::move(capture); }

  static const char* LevelName(LogLevel level);

 private:
  bool stderr_ = true;
  std::ofstream file_;
  std::function<void(LogLevel, std::string_view)> capture_;
};

}  // namespace engine
