// A page gets no signals: the game ends when the page does (or a script quits it).
#include "app/signal_watch.h"

namespace app {

SignalWatch::SignalWatch() = default;
SignalWatch::~SignalWatch() = default;
bool SignalWatch::QuitAsked() { return asked_; }

}  // namespace app
