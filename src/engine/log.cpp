#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

namespace {

std::string Line(LogLevel level, std::string_view message) {
  std::string line = "[";
  line += Log::LevelName(level);
  line += "] ";
  line += message;
  line += '\n';
  return line;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

Log::~Log() { CloseFile(); }

void Log::CloseFile() {
  if (file_ >= 0) ::close(file_);
  file_ = -1;
}

void Log::Write(LogLevel level, std::string_view message) {
  if (stderr_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  if (file_ >= 0) {
    std::string line = Line(level, message);
    if (fileBytes_ + line.size() > kMaxFileBytes) {
      line = Line(LogLevel::Warning, "The log file is full; later lines go only to standard error");
      (void)!::write(file_, line.data(), line.size());
      CloseFile();
    } else {
      const ssize_t n = ::write(file_, line.data(), line.size());
      if (n > 0) fileBytes_ += static_cast<size_t>(n);
    }
  }
  if (capture_) capture_(level, message);
}

bool Log::AttachFile(const std::string& path) {
  CloseFile();
  // The run before keeps its file; the one before that goes. Only a file or a link is moved
  // (a link is moved itself, never what it points at); anything else makes the new file fail below.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
    const std::string previous = path + ".1";
    if (::rename(path.c_str(), previous.c_str()) != 0) ::unlink(path.c_str());
  }
  file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
  fileBytes_ = 0;
  return file_ >= 0;
}

}  // namespace engine
