// Work posted from other threads (SDK callbacks, finished web requests) and
// run on the main thread at one fixed point of each frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (waker_) waker_();
  }
  // Called (on the posting thread) with each post: a frame loop waiting for events wakes.
  void SetWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(waker);
  }
  bool HasWork() {
    std::lock_guard lock(mutex_);
    return !pending_.empty();
  }
  // Runs everything posted so far; work posted while draining waits for the next drain.
  void Drain() {
    {
      std::lock_guard lock(mutex_);
      if (pending_.empty()) return;
      running_.swap(pending_);
    }
    for (auto& work : running_) work();
    running_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
  std::function<void()> waker_;
};

}  // namespace engine
