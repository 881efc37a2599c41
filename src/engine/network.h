// Network reachability as the game asks for it every frame. The platform
// reports the real state from another thread; the frame reads the last
// answer, so asking costs nothing. Tests and the driver can force it.
#pragma once

#include <atomic>
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
 public:
  NetworkReachability reachability() const {
    return frameValue_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
  bool reachable() const { return frameValue_; }

  // From the platform's poller, any thread.
  void Report(bool reachable) { reported_.store(reachable, std::memory_order_relaxed); }
  // Overrides the reported state from the next frame on; nullopt lifts it.
  void Force(std::optional<bool> value) { forced_ = value; }

  void BeginFrame() { frameValue_ = forced_ ? *forced_ : reported_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> reported_{true};
  std::optional<bool> forced_;
  bool frameValue_ = true;
};

}  // namespace engine
