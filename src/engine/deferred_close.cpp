#include "engine/deferred_close.h"

#include <unistd.h>

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser build has no threads (they would need the page cross-origin isolated), and its files
// live in memory, where closing frees nothing slowly: a handle is closed where it is handed over.
DeferredClose::DeferredClose() = default;
DeferredClose::~DeferredClose() = default;
void DeferredClose::Close(int fd) {
  if (fd >= 0) ::close(fd);
}
#else
DeferredClose::DeferredClose() : thread_([this] { Run(); }) {}

DeferredClose::~DeferredClose() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void DeferredClose::Close(int fd) {
  if (fd < 0) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_.size() < kMaxPending; });
  pending_.push_back(fd);
  lock.unlock();
  changed_.notify_all();
}

void DeferredClose::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping, and nothing left to close
    const int fd = pending_.front();
    pending_.pop_front();
    lock.unlock();
    changed_.notify_all();  // room for one more
    ::close(fd);
    lock.lock();
  }
}
#endif

}  // namespace engine
