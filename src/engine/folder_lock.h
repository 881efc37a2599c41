// One game per data folder: an advisory lock (flock) on a file in the folder,
// held while the object lives. The kernel releases it when the process ends
// in any way, so a lock left by a killed game never stops the next start;
// the lock file itself stays, empty.
#pragma once

#include <optional>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "cuisine-quiz.lock";

  // Locks <folder>/cuisine-quiz.lock (creating it when missing); nullopt when
  // another process holds it or it can't be locked, with error saying which.
  static std::optional<FolderLock> Acquire(const std::string& folder, std::string* error);

  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
