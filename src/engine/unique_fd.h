// A file descriptor closed when it goes out of scope; Close() closes it
// earlier and says whether the close went well (a write's last error can
// show there).
#pragma once

#include <unistd.h>

namespace engine {

struct UniqueFd {
  int fd = -1;
  UniqueFd() = default;
  explicit UniqueFd(int opened) : fd(opened) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Close(); }
  int Close() {
    const int result = fd >= 0 ? ::close(fd) : 0;
    fd = -1;
    return result;
  }
};

}  // namespace engine
