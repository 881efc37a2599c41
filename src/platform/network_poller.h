// Polls the machine's network state off the frame path: once a second a
// background thread checks for a non-loopback interface that is up and has an
// address, and reports it to the engine's Network.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {
class Network;
}

namespace platform {

class NetworkPoller {
 public:
  explicit NetworkPoller(engine::Network& network, int intervalMs = 1000);
  ~NetworkPoller();
  NetworkPoller(const NetworkPoller&) = delete;
  NetworkPoller& operator=(const NetworkPoller&) = delete;

  // One check, on the calling thread.
  static bool AnyInterfaceUp();

 private:
  engine::Network& network_;
  int intervalMs_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
