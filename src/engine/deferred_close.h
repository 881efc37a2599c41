// Closes file handles on a thread of its own. When the last handle of a
// removed file closes, the file system frees the file's disk blocks, which
// can take a tenth of a millisecond a file: a save that replaces thirteen
// files hands their old files' handles here instead of waiting for that.
//
// At most kMaxPending handles wait at any time (Close waits for room), so a
// burst of saves can't run the process out of handles; every handle handed
// over is closed before the destructor returns. In the browser build, which
// has no threads, Close closes the handle at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

class DeferredClose {
 public:
  static constexpr size_t kMaxPending = 64;

  DeferredClose();
  ~DeferredClose();
  DeferredClose(const DeferredClose&) = delete;
  DeferredClose& operator=(const DeferredClose&) = delete;

  // Takes the handle over; it is closed soon after.
  void Close(int fd);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<int> pending_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
