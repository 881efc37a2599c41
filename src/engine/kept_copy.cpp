#include "engine/kept_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace engine {
namespace {

// A name beside the copy that nothing else uses, for the link before it is renamed into place. It has the
// form of the file layer's temporary names, so that one a killed run left behind is removed as they are.
std::string LinkName(const std::string& copy) {
  std::random_device random;
  const unsigned long long bits = static_cast<unsigned long long>(random()) << 32 | random();
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", bits);
  return copy + ".tmp-" + digits;
}

}  // namespace

bool KeepCopy(const std::string& path, const std::string& copy, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  // Linked under a fresh name first, then renamed over the older copy, so the older copy is replaced whole
  // (rename never writes through a link, and refuses to put a file over a folder).
  std::string temp;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = LinkName(copy);
    // No AT_SYMLINK_FOLLOW: a link at path is linked as itself.
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, temp.c_str(), 0) == 0) break;
    if (errno != EEXIST) return fail("cannot link the file");
    temp.clear();
  }
  if (temp.empty()) return fail("cannot link the file");
  if (::rename(temp.c_str(), copy.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot put the copy in place");
  }
  return true;
}

}  // namespace engine
