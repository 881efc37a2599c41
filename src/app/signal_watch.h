// SIGINT and SIGTERM as the application quitting: the signals are blocked and
// read from a signalfd once a frame, so the quit moment runs in the frame
// loop like any other event. Create it before any other thread starts.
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
  int fd_ = -1;
  bool asked_ = false;
};

}  // namespace app
