// The game's log: three levels, each line to standard error and, when a file
// is attached (window runs), to a file in the data folder that a player can
// send with a bug report. Tests may capture the lines.
//
// The data folder keeps the log of this run and of the run before: attaching
// moves the older file to "<path>.1" (replacing the one before it) and starts
// a new file, created new and exclusive (never written through a link). A
// run's file holds at most kMaxFileBytes; the lines after that go only to
// standard error. Lines logged before the file is attached (the first
// kMaxEarlyBytes of them) are written to it first, so the start of a run is
// in the file too.
//
// Messages quote outside text (server values, file names, language strings):
// every control character in a message is written escaped ("\n", "\x1b",
// "\u009b"), so that no message can start a line of its own or drive the
// terminal. Other bytes are written as they are.
//
// Lines of one cause (the same level and text, numbers aside) are written the
// first kRepeatsWritten times; after that only at every tenfold count (100,
// 1000, ...), each followed by an information line with the count, and the
// log's end names every cause with the count of its last lines not written.
// The capture sees every message, escaped, repeats included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static constexpr size_t kMaxFileBytes = 8u << 20;
  static constexpr size_t kMaxEarlyBytes = 64u << 10;
  static constexpr uint64_t kRepeatsWritten = 10;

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
  // The message with its control characters escaped, as the log writes it.
  static std::string Escaped(std::string_view message);

 private:
  struct Cause {
    uint64_t count = 0;
    uint64_t written = 0;  // the count when a line of it was last written
    LogLevel level = LogLevel::Info;
    std::string sample;    // the start of its first line
  };
  static constexpr size_t kMaxCauses = 4096;

  // Whether this line of its cause is written, and the count note to write after it.
  bool Counted(LogLevel level, const std::string& text, std::string* note);
  void Emit(LogLevel level, std::string_view text);
  void WriteSummary();
  void CloseFile();

  bool stderr_ = true;
  int file_ = -1;
  size_t fileBytes_ = 0;
  bool attached_ = false;     // a file was attached once: no more early lines are kept
  std::string early_;         // the lines before that
  size_t earlyDropped_ = 0;   // early lines past kMaxEarlyBytes
  std::unordered_map<uint64_t, Cause> causes_;
  std::function<void(LogLevel, std::string_view)> capture_;
};

}  // namespace engine
