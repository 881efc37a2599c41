/*
 * Takes two exclusive locks, first on the folder and then on the lock file inside it, and holds
 * them as open descriptors in a movable object. Acquire returns at the first step that fails, and
 * the destructor of the half-built object then closes what was already opened.
 */
#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/file_system.h"

namespace engine {

std::optional<FolderLock> FolderLock::Acquire(const std::string& folder, std::string* error) {
  const std::string path = JoinPath(folder, kFileName);
  auto fail = [&](const std::string& why) -> std::optional<FolderLock> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Only the message of fail is used here; the caller returns the nullopt. LOCK_NB makes a held
  // lock answer EWOULDBLOCK at once instead of waiting for the other holder.
  auto lockOrFail = [&](int fd) -> bool {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK)
      fail("another game is running on the data folder " + folder + "; only one game at a time can use a data folder");
    else
      fail("cannot lock the data folder " + folder + ": " + std::strerror(errno));
    return false;
  };
  FolderLock lock;
  lock.folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.folderFd_ < 0) return fail("cannot lock the data folder " + folder + ": " + std::strerror(errno));
  if (!lockOrFail(lock.folderFd_)) return std::nullopt;
  // Never through a link, and never blocking on whatever else might stand at the name.
  lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (lock.fd_ < 0) return fail("cannot lock the data folder " + folder + ": " + path + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(lock.fd_, &st) != 0 || !S_ISREG(st.st_mode))
    return fail("cannot lock the data folder " + folder + ": " + path + " is not a plain file");
  if (!lockOrFail(lock.fd_)) return std::nullopt;
  return lock;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // The locks held so far go first, or their descriptors would leak when overwritten.
    Close();
    folderFd_ = other.folderFd_;
    fd_ = other.fd_;
    other.folderFd_ = other.fd_ = -1;
  }
  return *this;
}

void FolderLock::Close() {
  // Closing the last descriptor releases its lock.
  if (fd_ >= 0) ::close(fd_);
  if (folderFd_ >= 0) ::close(folderFd_);
  // With -1 in both, a second Close does nothing.
  folderFd_ = fd_ = -1;
}

FolderLock::~FolderLock() { Close(); }

}  // namespace engine
