#include "app/signal_watch.h"

#include <signal.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/signalfd.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__
// A page gets no signals: the browser ends it through the page's own events.
SignalWatch::SignalWatch() = default;
SignalWatch::~SignalWatch() = default;
bool SignalWatch::QuitAsked() { return asked_; }
#else
SignalWatch::SignalWatch() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
  if (fd_ >= 0) close(fd_);
}

bool SignalWatch::QuitAsked() {
  if (asked_ || fd_ < 0) return asked_;
  signalfd_siginfo info;
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) asked_ = true;
  return asked_;
}
#endif

}  // namespace app
