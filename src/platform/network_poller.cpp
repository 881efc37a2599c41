/*
 * Tells the engine's Network whether the machine has a usable interface. The constructor reports
 * once on its own thread, so a first answer is there at once, then starts a loop that waits,
 * checks and reports. The destructor sets stop_ under the mutex, wakes the loop and joins it, so
 * the Network must outlive the poller.
 */
#include "platform/network_poller.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>

#include "engine/network.h"

namespace platform {

bool NetworkPoller::AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An interface can be listed without an address, and its family is read below.
    if (!a->ifa_addr) continue;
    const bool isUp = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    const bool loopback = a->ifa_flags & IFF_LOOPBACK;
    const int family = a->ifa_addr->sa_family;
    if (isUp && !loopback && (family == AF_INET || family == AF_INET6)) up = true;
  }
  freeifaddrs(list);
  return up;
}

NetworkPoller::NetworkPoller(engine::Network& network, int intervalMs) : network_(network), intervalMs_(intervalMs) {
  network_.Report(AnyInterfaceUp());
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(intervalMs_), [this] { return stop_; });
      if (stop_) break;
      // The check runs unlocked, so the destructor can set stop_ meanwhile; the loop tests it
      // again before waiting.
      lock.unlock();
      network_.Report(AnyInterfaceUp());
      lock.lock();
    }
  });
}

NetworkPoller::~NetworkPoller() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

}  // namespace platform
