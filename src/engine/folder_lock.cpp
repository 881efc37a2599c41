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
  // Never through a link, and never blocking on whatever else might stand at the name.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot lock the data folder " + folder + ": " + path + ": " + std::strerror(errno));
  FolderLock lock(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return fail("cannot lock the data folder " + folder + ": " + path + " is not a plain file");
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      return fail("another game is running on the data folder " + folder +
                  "; only one game at a time can use a data folder");
    return fail("cannot lock the data folder " + folder + ": " + std::strerror(errno));
  }
  return lock;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
