// What SDL's window and input events mean to the game, apart from the
// window itself so that tests can feed it made-up events:
//   a left click (press and release at nearly the same place) or a finger
//   tap                                  -> a tap at a screen pixel (y down)
//   moving with the button held or the
//   finger down                          -> a drag from the press to here
//   the button or finger lifted          -> the press's release (after a drag, or a tap);
//                                           the focus lost lets every press go as cancelled
//   a press held down, its release       -> the held pointer (buttons look pressed)
//   the mouse wheel                      -> a scroll at the pointer
//   Escape or Android's back key, a
//   gamepad's B                          -> the back key
//   Tab, Shift+Tab, the arrows, Enter,
//   Space, 1 to 6 (held keys repeat)     -> the focus keys
//   a gamepad's D-pad and left stick, A  -> the arrows, Enter (pads plugged
//                                           in or out at any time)
//   focus lost / gained                  -> focus (only on a change)
//   minimised / restored, the app going
//   to the background and back           -> pause / resume (only on a change)
//   the window closed, SDL_QUIT          -> quit
// Screen pixels are the renderer's output pixels; window coordinates are
// scaled by output size / window size (they differ on high-DPI screens).
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class Engine;
}

namespace platform {

class SdlEventSink {
 public:
  virtual ~SdlEventSink() = default;
  virtual void Tap(engine::Vec2 screenPixel) = 0;
  virtual void Drag(engine::Vec2 pressPixel, engine::Vec2 nowPixel) = 0;
  // A press let go (afterDrag false: it was a tap, or cancelled).
  virtual void Release(engine::Vec2 /*pressPixel*/, engine::Vec2 /*releasePixel*/, bool /*afterDrag*/) {}
  virtual void Back() = 0;
  virtual void Focus(bool hasFocus) = 0;
  virtual void Pause(bool paused) = 0;
  virtual void Quit() = 0;
  // The pointer (mouse button or first finger) held down at a pixel, or released (nullopt).
  virtual void Hold(std::optional<engine::Vec2> /*screenPixel*/) {}
  // The mouse wheel turned at a pixel, in notches (positive: away from the player).
  virtual void Wheel(engine::Vec2 /*screenPixel*/, float /*notches*/) {}
  // A focus key (not the back key, which is Back).
  virtual void Key(engine::Key /*key*/) {}
};

// Hands the events to the engine: QueueTap, QueueDrag, QueueRelease, Input::PressKey(Escape), Focus, Pause, Quit.
class EngineEventSink final : public SdlEventSink {
 public:
  explicit EngineEventSink(engine::Engine& engine) : engine_(engine) {}
  void Tap(engine::Vec2 screenPixel) override;
  void Drag(engine::Vec2 pressPixel, engine::Vec2 nowPixel) override;
  void Release(engine::Vec2 pressPixel, engine::Vec2 releasePixel, bool afterDrag) override;
  void Back() override;
  void Focus(bool hasFocus) override;
  void Pause(bool paused) override;
  void Quit() override;
  void Hold(std::optional<engine::Vec2> screenPixel) override;
  void Wheel(engine::Vec2 screenPixel, float notches) override;
  void Key(engine::Key key) override;

 private:
  engine::Engine& engine_;
};

class SdlEventTranslator {
 public:
  // How far (in window coordinates) a press may move and still be a tap.
  static constexpr float kTapSlop = 12.0f;

  // The window's size in window coordinates and the renderer's output size in pixels.
  void SetSizes(engine::Vec2 windowSize, engine::Vec2 outputSize);
  // Handles one event; false once the application should quit (and from then on).
  bool Handle(const SDL_Event& event, SdlEventSink& sink);
  bool quit() const { return quit_; }

 private:
  engine::Vec2 ToPixels(float windowX, float windowY) const;
  void SetFocus(bool hasFocus, SdlEventSink& sink);
  void SetPaused(bool paused, SdlEventSink& sink);
  void StickMoved(const SDL_ControllerAxisEvent& e, SdlEventSink& sink);

  struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };

  engine::Vec2 window_{540, 960};
  engine::Vec2 scale_{1, 1};
  std::optional<engine::Vec2> mousePress_;                  // window coordinates
  std::unordered_map<SDL_FingerID, engine::Vec2> fingers_;  // window coordinates
  // The gamepads plugged in, by joystick instance, and where each one's left stick points (-1, 0, 1 a side).
  std::unordered_map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> pads_;
  std::unordered_map<SDL_JoystickID, std::pair<int, int>> sticks_;
  std::optional<bool> focus_;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace platform
