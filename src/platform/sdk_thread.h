// The job scheduler of an SDK stand-in: jobs posted with a delay run on the
// SDK's own thread, as a real SDK raises its events, once the SDK's clock has
// reached their time. The clock is the frame time the game hands it: Advance
// moves it on and returns once every job due by then has run (a job may post
// more), in the order they are due, the order posted among equals.
//
// The browser has no threads: there Advance itself runs the jobs due, in the
// same order, as a timer of the frame loop (the handlers still get them
// through the main-thread queue, as from a thread).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The jobs, each due at a time of the clock.
class DueJobs {
 public:
  void Push(double delay, std::function<void()> job);
  void Advance(double dt);
  // The earliest job due by now (in the order posted among equals), taken off the list; empty when none is.
  std::function<void()> TakeDue();
  bool AnyDue() const;
  // Seconds of the clock until the next job is due; infinity when none waits.
  double SecondsToNext() const;

 private:
  struct Job {
    double due;
    long order;
    std::function<void()> run;
  };
  std::vector<Job> jobs_;
  double clock_ = 0;
  long next_ = 0;
};

#ifdef __EMSCRIPTEN__
class SdkThread {
 public:
  void Post(double delay, std::function<void()> job) { jobs_.Push(delay, std::move(job)); }
  double SecondsToNextJob() const { return jobs_.SecondsToNext(); }
  void Advance(double dt);

 private:
  DueJobs jobs_;
};
#else
class SdkThread {
 public:
  SdkThread() : thread_([this] { Run(); }) {}
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  void Post(double delay, std::function<void()> job);
  // Seconds of its clock until its next job is due; infinity when none waits.
  double SecondsToNextJob();
  void Advance(double dt);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  DueJobs jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};
#endif

}  // namespace platform
