#include "engine/log.h"

#include <cstdio>

namespace engine {

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  if (stderr_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  if (file_.is_open()) {
    file_ << '[' << LevelName(level) << "] " << message << '\n';
    file_.flush();
  }
  if (capture_) capture_(level, message);
}

bool Log::AttachFile(const std::string& path) {
  file_.open(path, std::ios::app);
  return file_.is_open();
}

}  // namespace engine
