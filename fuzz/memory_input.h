// What a file reader's fuzz target hands it: the document an input stands
// for (repeated_input.h) as one file in memory, whatever the path (reads see
// it, writes replace it, so nothing reaches the disk), and a quiet log that
// counts its error lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/file_system.h"
#include "engine/log.h"
#include "repeated_input.h"

namespace fuzzing {

class MemoryFile : public engine::FileSystem {
 public:
  std::string bytes;
  bool present = true;
  int writes = 0;
  engine::FileRead ReadRegularFile(const std::string&, size_t maxBytes) const override {
    engine::FileRead read;
    if (!present) {
      read.missing = true;
    } else if (bytes.size() > maxBytes) {
      read.tooLarge = true;
      read.error = "it is too large";
    } else {
      read.bytes = bytes;
    }
    return read;
  }
  void WriteAtomicAll(std::span<engine::FileWrite> files, bool) override {
    for (engine::FileWrite& file : files) {
      bytes = file.bytes;
      file.written = true;
      ++writes;
    }
  }
};

struct FileInput {
  // The input expanded with separator between a pattern's items.
  FileInput(const uint8_t* data, size_t size, char separator) {
    log.SetStderr(false);
    log.SetCapture([this](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    file.bytes = Expand(data, size, separator);
  }
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  engine::Log log;
  int errors = 0;  // error lines logged so far
  MemoryFile file;
};

}  // namespace fuzzing
