// Web GET requests for routines. The platform's backend performs them off
// the main thread; each answer comes back through the main-thread queue and
// resumes the routine that waits for it, at the frame's drain point:
//
//   std::string body = co_await engine().web().Get(url);  // empty on failure
//
// The frame never waits on the network. A failed request is logged as a
// warning with its reason just before its routine resumes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine.h"

namespace engine {

class Log;
class MainThreadQueue;

class WebBackend {
 public:
  // Called once, on any thread: the body as it arrived (whatever the HTTP
  // status) and an empty error, or an empty body and why the request failed.
  using Done = std::function<void(std::string body, std::string error)>;

  // Ending the backend ends its requests and threads; it calls no Done after that.
  virtual ~WebBackend() = default;
  // Starts a GET of the address and returns at once.
  virtual void Get(const std::string& url, Done done) = 0;
};

// What a routine awaits: the body of one request.
class WebAnswer {
 public:
  struct State {  // touched on the main thread only
    std::string url;
    std::optional<std::string> body;
    RoutineRunner* runner = nullptr;
    uint64_t id = 0;
  };
  explicit WebAnswer(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool await_ready() const { return state_->body.has_value(); }
  void await_suspend(Routine::Handle h) const {
    state_->runner = h.promise().runner;
    state_->id = h.promise().id;
  }
  std::string await_resume() const { return std::move(*state_->body); }

 private:
  std::shared_ptr<State> state_;
};

class Web {
 public:
  Web(MainThreadQueue& queue, Log& log) : queue_(queue), log_(log) {}
  ~Web() { backend_.reset(); }  // no request thread outlives the engine
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  // Until a backend is set every request fails at once. Set it before the
  // first request: requests of a replaced backend never answer.
  void SetBackend(std::unique_ptr<WebBackend> backend) { backend_ = std::move(backend); }
  WebAnswer Get(std::string url);
  // Requests whose routine has not yet been handed the answer.
  int inFlight() const { return inFlight_; }

 private:
  MainThreadQueue& queue_;
  Log& log_;
  std::unique_ptr<WebBackend> backend_;
  int inFlight_ = 0;
};

}  // namespace engine
