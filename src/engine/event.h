// A list of callbacks bound to an interface event (a tap, a changed value).
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A listener may change the list (a scene load, a removal): call a copy.
    const auto copy = listeners_;
    for (auto& f : copy) f(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
