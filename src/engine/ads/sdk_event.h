// An advertising SDK's event. The SDK raises it on a thread of its own;
// subscribers are called on that thread, so a game's handler is subscribed
// through OnMainThread, which brings each raise to the main thread through
// the engine's main-thread queue.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/main_thread_queue.h"

namespace engine::ads {

template <class Args>
class SdkEvent {
 public:
  // sender: the advert that raised it (an identity only; it may be gone by the time a handler runs).
  using Handler = std::function<void(const void* sender, const Args& args)>;

  void Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  // The SDK's side, on any thread: calls every subscriber, in the order they subscribed.
  void Raise(const void* sender, const Args& args) const {
    std::lock_guard lock(mutex_);
    for (const Handler& h : handlers_) h(sender, args);
  }
  // No subscriber is called after this returns.
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  size_t subscriberCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

// A subscriber that posts each raise to the main-thread queue; the handler
// runs at the queue's next drain, on the main thread, and only while `owner`
// still lives then (a component's token, dropped when it is destroyed).
template <class Args>
typename SdkEvent<Args>::Handler OnMainThread(MainThreadQueue& queue, std::weak_ptr<const void> owner,
                                              std::function<void(const void*, const Args&)> handler) {
  return [&queue, owner = std::move(owner), handler = std::move(handler)](const void* sender, const Args& args) {
    queue.Post([owner, handler, sender, args] {
      if (owner.lock()) handler(sender, args);
    });
  };
}

}  // namespace engine::ads
