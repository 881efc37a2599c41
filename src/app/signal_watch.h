// SIGINT and SIGTERM as the application quitting: the signals are blocked and
// read from a signalfd once a frame, so the quit moment runs in the frame
// loop like any other event. Create it before any other thread starts. In the
// browser build, which gets no signals, it never asks.
#pragma once

namespace app {

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  // True once SIGINT or SIGTERM has arrived.
  bool QuitAsked();

 private:
  [[maybe_unused]] int fd_ = -1;  // the signalfd (none in the browser build)
  bool asked_ = false;
};

}  // namespace app
