/*
 * Escapes each message to a single line, counts it under its cause and writes it to standard error
 * and the log file unless that cause has come too often. Lines logged before a file is attached
 * wait in a bounded buffer, which the first successful AttachFile writes out. Repeats that were
 * only counted are reported by WriteSummary, which the destructor runs while the file is still
 * open.
 */
#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// How much of a cause's first line is kept to quote in the summary.
constexpr size_t kSampleBytes = 200;

std::string Line(LogLevel level, std::string_view message) {
  std::string line = "[";
  line += Log::LevelName(level);
  line += "] ";
  line += message;
  line += '\n';
  return line;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
// The UTF-8 form of U+0080 to U+009F (some terminals take U+009B as the start of a command).
bool IsC1(std::string_view s, size_t i) {
  return static_cast<unsigned char>(s[i]) == 0xc2 && i + 1 < s.size() &&
         static_cast<unsigned char>(s[i + 1]) >= 0x80 && static_cast<unsigned char>(s[i + 1]) <= 0x9f;
}

// Lines of one cause share their level and their text once every run of digits counts as one '#'.
uint64_t CauseKey(LogLevel level, std::string_view text) {
  // Each byte is folded in by xor and multiply, the level first, so the same text at two levels
  // counts as two causes.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
  mix(static_cast<unsigned char>(level));
  // Only the first digit of a run is mixed in, as '#': "slot 12 of 345" and "slot 7 of 9" both
  // hash as "slot # of #".
  bool inNumber = false;
  for (const char ch : text) {
    const bool digit = ch >= '0' && ch <= '9';
    if (!digit) mix(static_cast<unsigned char>(ch));
    else if (!inNumber) mix('#');
    inNumber = digit;
  }
  return h;
}

// Strips trailing zeros: 1000 ends at 1 and passes, 1200 ends at 12 and fails, and 0 fails too.
bool PowerOfTen(uint64_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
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

std::string Log::Escaped(std::string_view message) {
  // The byte 0xc2 may begin a C1 control, so it sends the message down the slower path, where it
  // is kept as it is unless such a control follows.
  const bool clean = std::none_of(message.begin(), message.end(), [](char c) {
    return IsControl(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) == 0xc2;
  });
  if (clean) return std::string(message);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(message.size() + 16);
  for (size_t i = 0; i < message.size(); ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsControl(c)) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (IsC1(message, i)) {
      const auto d = static_cast<unsigned char>(message[++i]);
      out += "\\u00";
      out += kHex[d >> 4];
      out += kHex[d & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

Log::~Log() {
  WriteSummary();
  CloseFile();
}

void Log::CloseFile() {
  if (file_ >= 0) ::close(file_);
  file_ = -1;
}

// Decides whether a line is written, and fills note when its count deserves a remark. The cause's
// written field remembers the count at its last written line, so count minus written is what has
// been held back since.
bool Log::Counted(LogLevel level, const std::string& text, std::string* note) {
  const uint64_t key = CauseKey(level, text);
  auto it = causes_.find(key);
  if (it == causes_.end()) {
    if (causes_.size() >= kMaxCauses) return true;  // too many kinds of line to keep count of: written as they come
    it = causes_.emplace(key, Cause{0, 0, level, text.substr(0, kSampleBytes)}).first;
  }
  Cause& cause = it->second;
  ++cause.count;
  if (cause.count < kRepeatsWritten) {
    cause.written = cause.count;
    return true;
  }
  if (cause.count == kRepeatsWritten) {
    cause.written = cause.count;
    *note = "The line above has come " + std::to_string(cause.count) +
            " times; from now on it is counted and written only at every tenfold count";
    return true;
  }
  // Past the limit only counts such as 100 or 1000 get through.
  if (!PowerOfTen(cause.count)) return false;
  cause.written = cause.count;
  *note = "The line above has come " + std::to_string(cause.count) + " times";
  return true;
}

void Log::Write(LogLevel level, std::string_view message) {
  const std::string text = Escaped(message);
  // The capture hook sees every line, also those that are then only counted.
  if (capture_) capture_(level, text);
  std::string note;
  if (!Counted(level, text, &note)) return;
  Emit(level, text);
  // The note goes straight to Emit, so it is never counted as a cause itself.
  if (!note.empty()) Emit(LogLevel::Info, note);
}

void Log::Emit(LogLevel level, std::string_view text) {
  std::string line = Line(level, text);
  if (stderr_) std::fwrite(line.data(), 1, line.size(), stderr);
  if (file_ >= 0) {
    // Checked before writing, so a line is never cut at the limit. The closing warning may go
    // slightly past it. Since attached_ stays true, later lines aren't gathered in the early
    // buffer.
    if (fileBytes_ + line.size() > kMaxFileBytes) {
      line = Line(LogLevel::Warning, "The log file is full; later lines go only to standard error");
      (void)!::write(file_, line.data(), line.size());
      CloseFile();
    } else {
      const ssize_t n = ::write(file_, line.data(), line.size());
      if (n > 0) fileBytes_ += static_cast<size_t>(n);
    }
  } else if (!attached_) {
    if (early_.size() + line.size() <= kMaxEarlyBytes)
      early_ += line;
    else
      ++earlyDropped_;
  }
}

void Log::WriteSummary() {
  std::vector<const Cause*> left;
  for (const auto& [key, cause] : causes_)
    if (cause.count > cause.written) left.push_back(&cause);
  // Sorted by text, so the order of the report doesn't hang on the hash keys. The pointers lead
  // into causes_, which is therefore cleared only after the last line is out.
  std::sort(left.begin(), left.end(), [](const Cause* a, const Cause* b) { return a->sample < b->sample; });
  for (const Cause* cause : left)
    Emit(LogLevel::Info, std::string("A line like \"[") + LevelName(cause->level) + "] " + cause->sample +
                             "\" came " + std::to_string(cause->count) + " times in all; the last " +
                             std::to_string(cause->count - cause->written) + " were counted, not written");
  causes_.clear();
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
  // O_EXCL refuses whatever still stands at the name, so the log never goes into something that
  // was there before.
  file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
  fileBytes_ = 0;
  if (file_ < 0) return false;
  // Done once, at the first file that opens. After a failed attempt attached_ is still false and
  // early lines go on being gathered.
  if (!attached_) {
    attached_ = true;
    if (earlyDropped_ > 0)
      early_ += Line(LogLevel::Warning, std::to_string(earlyDropped_) +
                                            " more lines logged before this file was opened went only to standard error");
    const ssize_t n = ::write(file_, early_.data(), early_.size());
    if (n > 0) fileBytes_ += static_cast<size_t>(n);
    // Swapping with an empty string gives the buffer's memory back, which clear() need not do.
    std::string().swap(early_);
  }
  return true;
}

}  // namespace engine
