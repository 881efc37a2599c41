#include "app/fd_script_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {

bool FdScriptSource::Fill() {
  while (!ended_) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {watchFd_, POLLIN, 0}};
    const int ready = ::poll(fds, watchFd_ >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0 && (fds[1].revents & POLLIN) && stop_ && stop_()) {
      ended_ = stopped_ = true;
      break;
    }
    if (ready > 0 && fds[0].revents == 0) continue;
    // Something to read, the end, or an error: read says which.
    char chunk[16384];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      ended_ = true;
      break;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }
  return false;
}

ScriptSource::Read FdScriptSource::Next(std::string& line) {
  line.clear();
  if (stopped_) return Read::End;
  size_t searched = start_;
  for (;;) {
    const size_t nl = buffer_.find('\n', searched);
    const size_t end = nl == std::string::npos ? buffer_.size() : nl;
    if (end - start_ > kMaxLineBytes) {
      ended_ = true;  // the rest of that line, and of the script, is never read
      return Read::TooLong;
    }
    if (nl != std::string::npos) {
      line.assign(buffer_, start_, nl - start_);
      start_ = nl + 1;
      if (start_ > kMaxLineBytes) {  // what was handed out is let go now and then
        buffer_.erase(0, start_);
        start_ = 0;
      }
      return Read::Line;
    }
    searched = buffer_.size();
    if (!Fill()) {
      if (stopped_ || buffer_.size() == start_) return Read::End;
      line.assign(buffer_, start_, std::string::npos);  // a last line without its end
      buffer_.clear();
      start_ = 0;
      return Read::Line;
    }
  }
}

}  // namespace app
