// SIGINT, SIGTERM and SIGHUP (the terminal that started the game closing) as
// the application quitting: the signals are blocked and read from a signalfd
// once a frame, so the quit moment runs in the frame loop like any other
// event. Create it before any other thread starts; its end gives the thread
// back the signal mask it had (a game run inside another program, such as a
// test, leaves the signals as it found them). While it lives, SIGPIPE is
// ignored: a log or driver output whose reader has gone fails that one write
// (EPIPE) instead of ending the game without its saving moment. In the
// browser build, which gets no signals, it never asks.
#pragma once

#include <signal.h>

namespace app {

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  // True once one of the signals has arrived.
  bool QuitAsked();
  // Readable when a signal is waiting (-1: none can be watched), for a wait on input that a signal must end.
  int fd() const { return fd_; }

 private:
  [[maybe_unused]] int fd_ = -1;  // the signalfd (none in the browser build)
  bool asked_ = false;
  sigset_t before_{};
  struct sigaction pipeBefore_{};  // SIGPIPE's handling before the run
};

}  // namespace app
