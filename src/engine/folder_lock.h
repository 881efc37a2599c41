// One game per data folder: an advisory lock (flock) on the folder itself,
// which a player can't delete by accident while a game runs, and on a file in
// it (the lock games of earlier versions take), held while the object lives.
// The kernel releases them when the process ends in any way, so a lock left
// by a killed game never stops the next start; the lock file itself stays,
// empty, and deleting it doesn't let a second game in.
#pragma once

#include <optional>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "cuisine-quiz.lock";

  // Locks the folder and <folder>/cuisine-quiz.lock (creating it when
  // missing); nullopt when another process holds either or they can't be
  // locked, with error saying which.
  static std::optional<FolderLock> Acquire(const std::string& folder, std::string* error);

  FolderLock(FolderLock&& other) noexcept : folderFd_(other.folderFd_), fd_(other.fd_) {
    other.folderFd_ = other.fd_ = -1;
  }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  FolderLock() = default;
  void Close();
  int folderFd_ = -1;
  int fd_ = -1;
};

}  // namespace engine
