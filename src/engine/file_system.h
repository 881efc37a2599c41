// Files and folders as the game uses them: existence tests, folder creation,
// whole-file reads and atomic whole-file writes. A write never leaves a
// half-written file behind: it goes to a temporary file in the same folder,
// is flushed to disk and renamed over the old one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool Exists(const std::string& path) const;
  virtual bool IsDirectory(const std::string& path) const;
  // Creates the folder and its missing parents; true when it exists afterwards.
  virtual bool CreateDirectories(const std::string& path);
  virtual std::optional<std::string> ReadAll(const std::string& path) const;
  // Replaces the file atomically; with durable set, the data and the rename
  // reach the disk (fsync of the file and of its folder) before it returns.
  // On failure the old file is left as it was and error says why.
  virtual bool WriteAtomic(const std::string& path, std::string_view bytes, bool durable, std::string* error);

  // Whether writes wait for the disk (on by default; benchmarks switch it off to compare).
  bool durableWrites = true;

 protected:
  // One write(2) of at most size bytes, as the atomic write uses it; tests
  // override it to fail part of the way through.
  virtual long WriteSome(int fd, const char* data, size_t size);
};

std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace engine
