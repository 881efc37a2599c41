// Keys as the game asks for them. A key pressed between frames is "down"
// during the whole of the next frame. Android's back key arrives as Escape.
#pragma once

#include <array>

namespace engine {

enum class Key { Escape, Count };

class Input {
 public:
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  // Reported by the platform (or the script): down in the next frame.
  void PressKey(Key key) { queued_[Index(key)] = true; }
  // Not down for the rest of this frame: the engine's rules took it (an open list takes the back key).
  void Consume(Key key) { down_[Index(key)] = false; }

  void BeginFrame() {
    down_ = queued_;
    queued_.fill(false);
  }

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  std::array<bool, static_cast<size_t>(Key::Count)> down_{};
  std::array<bool, static_cast<size_t>(Key::Count)> queued_{};
};

}  // namespace engine
