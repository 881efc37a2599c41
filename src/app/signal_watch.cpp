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
  sigaddset(&set, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &set, &before_);
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &pipeBefore_);
}

SignalWatch::~SignalWatch() {
  // A signal still pending was meant for this run, which is ending: it is taken here, not by the program after.
  QuitAsked();
  if (fd_ >= 0) close(fd_);
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  sigaction(SIGPIPE, &pipeBefore_, nullptr);
}

bool SignalWatch::QuitAsked() {
  if (asked_ || fd_ < 0) return asked_;
  signalfd_siginfo info;
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) asked_ = true;
  return asked_;
}
#endif

}  // namespace app
