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
  if (::rename(temp.c_str(), copy.c_str()) == 0) {
    // A rename between two names of one file does nothing and succeeds: when the copy already was a second
    // name for the file, the temporary name is still there, and goes now.
    struct stat left {};
    if (::lstat(temp.c_str(), &left) == 0) ::unlink(temp.c_str());
    return true;
  }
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

bool FileSystem::KeepCopy(const std::string& path, const std::string& copy, std::string* error) {
  // Linked under a temporary name beside the copy first (one a killed run left behind is removed as the file
  // layer's are).
  const std::string temp = MakeAtTemporaryName(copy, [&](const std::string& name) { return LinkFile(path, name) == 0; });
  if (temp.empty()) return NoSecondNames(errno) ? KeepCopyOfBytes(path, copy, error) : Fail("cannot link the file", error);
  return PutInPlace(temp, copy, error);
}

bool FileSystem::KeepCopyOfBytes(const std::string& path, const std::string& copy, std::string* error) {
  UniqueFd in(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (in.fd < 0) return Fail("cannot open the file to copy it", error);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return Fail("cannot look at the file", error);
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return Fail("not a regular file", error);
  }
  // Created with the file's permissions (less the umask, which the change below lifts where it can).
  const mode_t mode = st.st_mode & 07777;
  UniqueFd out;
  const std::string temp = MakeAtTemporaryName(copy, [&](const std::string& name) {
    out.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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
  // A file system that cannot change permissions (FAT through FUSE) keeps the copy as created: the bytes are
  // what matters. The copy is on the disk before its name says it is there, since the damaged file is replaced
  // next.
  if (!failure) ChangeMode(out.fd, mode);
  if (!failure && ::fsync(out.fd) != 0) failure = errno;
  if (out.Close() != 0 && !failure) failure = errno;
  if (failure) {
    ::unlink(temp.c_str());
    errno = failure;
    return Fail("cannot write the copy", error);
  }
  return PutInPlace(temp, copy, error);
}

}  // namespace engine
