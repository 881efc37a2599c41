#include "engine/kept_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/temporary_name.h"
#include "engine/unique_fd.h"

namespace engine {
namespace {

bool Fail(const char* what, std::string* error) {
  if (error) *error = std::string(what) + ": " + std::strerror(errno);
  return false;
}

// The answers of a file system that keeps one name a file (EMLINK is the browser's).
bool NoSecondNames(int error) {
  return error == EMLINK || error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Renamed over the older copy, so the older copy is replaced whole (rename never writes through a link, and
// refuses to put a file over a folder).
bool PutInPlace(const std::string& temp, const std::string& copy, std::string* error) {
  if (::rename(temp.c_str(), copy.c_str()) == 0) return true;
  const int saved = errno;
  ::unlink(temp.c_str());
  errno = saved;
  return Fail("cannot put the copy in place", error);
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool KeepCopy(const std::string& path, const std::string& copy, std::string* error) {
  // Linked under a temporary name beside the copy first (one a killed run left behind is removed as the file
  // layer's are). No AT_SYMLINK_FOLLOW: a link at path is linked as itself.
  const std::string temp = MakeAtTemporaryName(copy, [&](const std::string& name) {
    return ::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
  });
  if (temp.empty()) return NoSecondNames(errno) ? KeepCopyOfBytes(path, copy, error) : Fail("cannot link the file", error);
  return PutInPlace(temp, copy, error);
}

bool KeepCopyOfBytes(const std::string& path, const std::string& copy, std::string* error) {
  UniqueFd in(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (in.fd < 0) return Fail("cannot open the file to copy it", error);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return Fail("cannot look at the file", error);
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return Fail("not a regular file", error);
  }
  UniqueFd out;
  const std::string temp = MakeAtTemporaryName(copy, [&](const std::string& name) {
    out.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
    return out.fd >= 0;
  });
  if (temp.empty()) return Fail("cannot make the copy", error);
  int failure = 0;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !WriteAll(out.fd, buffer, static_cast<size_t>(n))) {
      failure = errno ? errno : EIO;
      break;
    }
  }
  // The copy is on the disk before its name says it is there, since the damaged file is replaced next.
  if (!failure && (::fchmod(out.fd, st.st_mode & 07777) != 0 || ::fsync(out.fd) != 0)) failure = errno;
  if (out.Close() != 0 && !failure) failure = errno;
  if (failure) {
    ::unlink(temp.c_str());
    errno = failure;
    return Fail("cannot write the copy", error);
  }
  return PutInPlace(temp, copy, error);
}

}  // namespace engine
