// Resumable routines on C++20 coroutines. A routine runs its first step when
// started and is resumed on the main thread: at the next frame, after some
// game time, or once a completion posted from another thread has arrived.
//
//   Routine Fetch(Engine& e) {
//     auto [done, result] = MakeCompletion<std::string>(e.mainQueue());
//     std::thread([done] { done.Complete("text"); }).detach();
//     std::string text = co_await result;   // resumes on the main thread
//   }
//   engine.routines().Start(Fetch(engine), this);
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/compat.h"
#include "engine/main_thread_queue.h"

namespace engine {

class RoutineRunner;

class Routine {
 public:
  struct promise_type {
    RoutineRunner* runner = nullptr;
    uint64_t id = 0;
    std::exception_ptr error;
    Routine get_return_object() { return Routine{coroutine_handle<promise_type>::from_promise(*this)}; }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

class RoutineRunner {
 public:
  explicit RoutineRunner(MainThreadQueue& queue) : queue_(queue) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine's first step now; the owner (a component) ends it when destroyed.
  uint64_t Start(Routine routine, const void* owner = nullptr);
  void Stop(uint64_t id);
  void StopOwnedBy(const void* owner);
  bool IsRunning(uint64_t id) const { return running_.count(id) != 0; }
  size_t count() const { return running_.size(); }

  // Main thread: resumes the routine if it still runs.
  void Resume(uint64_t id);
  // Once a frame: resumes routines waiting for the next frame or whose time has come.
  void Tick(double gameTime);
  double now() const { return now_; }
  MainThreadQueue& queue() { return queue_; }
  // Called with the error of a routine that threw.
  void SetErrorHandler(std::function<void(const std::exception_ptr&)> f) { onError_ = std::move(f); }

  void WaitNextFrame(uint64_t id) { nextFrame_.push_back(id); }
  void WaitUntil(double time, uint64_t id) { timers_.push_back({time, id}); }

 private:
  void Finish(uint64_t id);
  struct Entry {
    Routine::Handle handle;
    const void* owner;
  };
  MainThreadQueue& queue_;
  std::unordered_map<uint64_t, Entry> running_;
  std::vector<uint64_t> nextFrame_, dueNow_;
  std::vector<std::pair<double, uint64_t>> timers_;
  uint64_t nextId_ = 1;
  uint64_t current_ = 0;
  bool stopCurrent_ = false;
  double now_ = 0;
  std::function<void(const std::exception_ptr&)> onError_;
};

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().runner->WaitNextFrame(h.promise().id); }
  void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: resume once s seconds of game time have passed.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  void await_suspend(Routine::Handle h) const {
    RoutineRunner& r = *h.promise().runner;
    r.WaitUntil(r.now() + seconds, h.promise().id);
  }
  void await_resume() const noexcept {}
};

// A value that another thread delivers to a waiting routine.
template <class T>
class Completion {
 public:
  struct State {
    std::mutex mutex;
    std::optional<T> value;
    RoutineRunner* runner = nullptr;
    uint64_t id = 0;
  };

  // The sending side: safe to call from any thread, once.
  class Sender {
   public:
    explicit Sender(std::shared_ptr<State> s, MainThreadQueue* q) : state_(std::move(s)), queue_(q) {}
    void Complete(T value) const {
      std::lock_guard lock(state_->mutex);
      state_->value = std::move(value);
      if (state_->runner) {
        RoutineRunner* runner = state_->runner;
        const uint64_t id = state_->id;
        queue_->Post([runner, id] { runner->Resume(id); });
      }
    }

   private:
    std::shared_ptr<State> state_;
    MainThreadQueue* queue_;
  };

  explicit Completion(std::shared_ptr<State> s) : state_(std::move(s)) {}
  bool await_ready() const {
    std::lock_guard lock(state_->mutex);
    return state_->value.has_value();
  }
  bool await_suspend(Routine::Handle h) const {
    std::lock_guard lock(state_->mutex);
    if (state_->value) return false;  // arrived meanwhile
    state_->runner = h.promise().runner;
    state_->id = h.promise().id;
    return true;
  }
  T await_resume() const {
    std::lock_guard lock(state_->mutex);
    return std::move(*state_->value);
  }

 private:
  std::shared_ptr<State> state_;
};

template <class T>
std::pair<typename Completion<T>::Sender, Completion<T>> MakeCompletion(MainThreadQueue& queue) {
  auto state = std::make_shared<typename Completion<T>::State>();
  return {typename Completion<T>::Sender(state, &queue), Completion<T>(state)};
}

}  // namespace engine
