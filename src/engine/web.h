// Web GET requests for routines. The platform's backend performs them off
// the main thread; each answer comes back through the main-thread queue and
// resumes the routine that waits for it, at the frame's drain point:
//
//   engine::WebAnswer answer = engine().web().Get({url});  // named: the request goes out here
//   engine::WebReply reply = co_await answer;
//   // reply.body: the answer (empty on failure); reply.error: why it failed (empty when it didn't)
//
// The frame never waits on the network. A failed request is logged as a
// warning with its address and reason just before its routine resumes,
// unless the request is marked as not logged: then the web layer writes
// nothing about it and its caller says what it needs to.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine.h"

namespace engine {

class Log;
class MainThreadQueue;

struct WebRequest {
  std::string url;
  // false: nobody reads the answer; the backend keeps none of it, reads only
  // a few KiB of it, and the reply's body is empty.
  bool answerRead = true;
  // false: neither the address nor a failure of this request is logged here.
  bool logged = true;
};

struct WebReply {
  std::string body;   // as it arrived, whatever the HTTP status; empty when the request failed
  std::string error;  // why the request failed; empty when it didn't
};

class WebBackend {
 public:
  // Called once, on any thread: the body as it arrived (whatever the HTTP
  // status) and an empty error, or an empty body and why the request failed.
  using Done = std::function<void(std::string body, std::string error)>;

  // Ending the backend ends its requests and threads; it calls no Done after that.
  virtual ~WebBackend() = default;
  // Starts a GET of the address and returns at once.
  virtual void Get(const WebRequest& request, Done done) = 0;
};

// What a routine awaits: the reply to one request.
class WebAnswer {
 public:
  struct State {  // touched on the main thread only
    WebRequest request;
    std::optional<WebReply> reply;
    RoutineRunner* runner = nullptr;
    uint64_t id = 0;
  };
  explicit WebAnswer(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool await_ready() const { return state_->reply.has_value(); }
  void await_suspend(Routine::Handle h) const {
    state_->runner = h.promise().runner;
    state_->id = h.promise().id;
  }
  WebReply await_resume() const { return std::move(*state_->reply); }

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
  WebAnswer Get(WebRequest request);
  // Requests whose routine has not yet been handed the answer.
  int inFlight() const { return inFlight_; }

 private:
  MainThreadQueue& queue_;
  Log& log_;
  std::unique_ptr<WebBackend> backend_;
  int inFlight_ = 0;
};

}  // namespace engine
