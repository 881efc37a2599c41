/*
 * Jobs wait in a list, each stamped with its due time on a clock that only Advance moves. The
 * worker loop in Run takes the earliest due job and runs it with the mutex released. wake_ rouses
 * the worker, and idle_ tells Advance that nothing due is left; the browser build drains the same
 * list inside Advance.
 */
#include "platform/sdk_thread.h"

#include <algorithm>
#include <limits>

namespace platform {

// A negative delay counts as zero: at clock 5, a delay of -1 is due at 5 and a delay of 2 at 7.
void DueJobs::Push(double delay, std::function<void()> job) {
  jobs_.push_back({clock_ + std::max(0.0, delay), next_++, std::move(job)});
}

void DueJobs::Advance(double dt) { clock_ += std::max(0.0, dt); }

std::function<void()> DueJobs::TakeDue() {
  auto best = jobs_.end();
  for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
    if (it->due <= clock_ &&
        (best == jobs_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)))
      best = it;
  if (best == jobs_.end()) return {};
  std::function<void()> job = std::move(best->run);
  jobs_.erase(best);
  return job;
}

bool DueJobs::AnyDue() const {
  return std::any_of(jobs_.begin(), jobs_.end(), [this](const Job& j) { return j.due <= clock_; });
}

double DueJobs::SecondsToNext() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Job& job : jobs_) next = std::min(next, job.due - clock_);
  return std::max(0.0, next);
}

#ifdef __EMSCRIPTEN__
void SdkThread::Advance(double dt) {
  jobs_.Advance(dt);
  while (std::function<void()> job = jobs_.TakeDue()) job();  // a job may post more
}
#else
// A job already running finishes before the join returns; those still queued are dropped.
SdkThread::~SdkThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SdkThread::Post(double delay, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.Push(delay, std::move(job));
  }
  wake_.notify_all();
}

double SdkThread::SecondsToNextJob() {
  std::lock_guard lock(mutex_);
  return jobs_.SecondsToNext();
}

void SdkThread::Advance(double dt) {
  std::unique_lock lock(mutex_);
  jobs_.Advance(dt);
  wake_.notify_all();
  idle_.wait(lock, [this] { return !busy_ && !jobs_.AnyDue(); });
}

void SdkThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    std::function<void()> job = jobs_.TakeDue();
    if (!job) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    // Set before unlocking, so Advance keeps waiting while the job runs. The job may Post, but
    // must not call Advance, which would wait for itself.
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
  }
}
#endif

}  // namespace platform
