// Keys as the game asks for them. A key pressed between frames is "down"
// during the whole of a frame to come: one press a frame, in the order they
// came, so that presses faster than frames (a script's lines one after
// another, a frame that took long) each count. Android's back key arrives as Escape; a
// gamepad's buttons arrive as the keys they stand for (the D-pad and stick as
// the arrows, A as Enter, B as Escape).
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  Escape,
  Tab,
  BackTab,  // Shift+Tab
  Up,
  Down,
  Left,
  Right,
  Enter,
  Space,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Count
};

// The key's name as scripts write it ("escape", "tab", "shift+tab", "up", "enter", "1" ...), and back.
std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);

class Input {
 public:
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  // Whether any key is down this frame.
  bool AnyKeyDown() const {
    for (bool d : down_)
      if (d) return true;
    return false;
  }
  // Reported by the platform (or the script): down in the next frame that has no earlier press left. A key
  // held down through a long stall repeats only as far as kMostWaiting presses.
  void PressKey(Key key) {
    if (queued_.size() < kMostWaiting) queued_.push_back(key);
  }
  // Presses are waiting for the frames to come.
  bool KeysWaiting() const { return !queued_.empty(); }
  // Not down for the rest of this frame: the engine's rules took it (an open list takes the back key).
  void Consume(Key key) { down_[Index(key)] = false; }

  void BeginFrame() {
    down_.fill(false);
    if (queued_.empty()) return;
    down_[Index(queued_.front())] = true;
    queued_.pop_front();
  }

 private:
  static constexpr size_t kMostWaiting = 8;
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  std::array<bool, static_cast<size_t>(Key::Count)> down_{};
  std::deque<Key> queued_;
};

}  // namespace engine
