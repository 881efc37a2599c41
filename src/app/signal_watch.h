// SIGINT and SIGTERM as the application quitting: the signals are blocked and
// read from a signalfd once a frame, so the quit moment runs in the frame
// loop like any other event. Create it before any other thread starts; its
// end gives the thread back the signal mask it had (a game run inside another
// program, such as a test, leaves the signals as it found them).
#pragma once

#include <signal.h>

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
  sigset_t before_{};
};

}  // namespace app
