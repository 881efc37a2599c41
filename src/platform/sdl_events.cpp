/*
 * Receives SDL events one at a time in Handle, keeps just enough state to recognise gestures (the
 * mouse press, the fingers down, stick sides, focus, pause, quit) and calls the sink, which passes
 * the result to the engine. Presses are stored in window coordinates, where the tap distance is
 * measured, and go through ToPixels only on their way to the sink. SetSizes supplies both that
 * scale and the window size that touch positions are multiplied by, so it has to follow each
 * change of size.
 */
#include "platform/sdl_events.h"

#include <cmath>

#include "engine/engine.h"

namespace platform {

void EngineEventSink::Tap(engine::Vec2 screenPixel) { engine_.QueueTap(screenPixel); }
void EngineEventSink::Wheel(engine::Vec2 screenPixel, float notches) { engine_.QueueScroll(screenPixel, notches); }

void EngineEventSink::Hold(std::optional<engine::Vec2> screenPixel) { engine_.scene().SetHeld(screenPixel); }

void EngineEventSink::Drag(engine::Vec2 pressPixel, engine::Vec2 nowPixel) { engine_.QueueDrag(pressPixel, nowPixel); }
void EngineEventSink::Key(engine::Key key) { engine_.input().PressKey(key); }
void EngineEventSink::Release(engine::Vec2 pressPixel, engine::Vec2 releasePixel, bool afterDrag) {
  engine_.QueueRelease(pressPixel, releasePixel, afterDrag);
}
void EngineEventSink::Back() { engine_.input().PressKey(engine::Key::Escape); }
void EngineEventSink::Focus(bool hasFocus) { engine_.Focus(hasFocus); }
void EngineEventSink::Pause(bool paused) { engine_.Pause(paused); }
void EngineEventSink::Quit() { engine_.Quit(); }

namespace {

// Straight-line distance, limit included: a move of (7, 9) is about 11.4 and still a tap, while
// (9, 9) is about 12.7 and is not. Both points must be in window coordinates.
bool Near(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return std::hypot(d.x, d.y) <= SdlEventTranslator::kTapSlop;
}

// Gives nullopt for a key that moves or presses nothing; Handle takes out Escape and the back key
// before asking.
std::optional<engine::Key> FocusKey(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_TAB:
      return (k.mod & KMOD_SHIFT) ? engine::Key::BackTab : engine::Key::Tab;
    case SDLK_UP:
      return engine::Key::Up;
    case SDLK_DOWN:
      return engine::Key::Down;
    case SDLK_LEFT:
      return engine::Key::Left;
    case SDLK_RIGHT:
      return engine::Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Enter;
    case SDLK_SPACE:
      return engine::Key::Space;
    default:
      break;
  }
  // Relies on Digit1 to Digit6 being consecutive in engine::Key: SDLK_3 is 2 past SDLK_1 and so
  // becomes Digit1 + 2.
  if (k.sym >= SDLK_1 && k.sym <= SDLK_6) return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + (k.sym - SDLK_1));
  if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_6)
    return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + (k.sym - SDLK_KP_1));
  return std::nullopt;
}

// Keys that press something do not repeat while held; the ones that move the focus do.
bool Repeats(engine::Key key) {
  return key == engine::Key::Tab || key == engine::Key::BackTab || key == engine::Key::Up || key == engine::Key::Down ||
         key == engine::Key::Left || key == engine::Key::Right;
}

// A stick further than this from its middle points that way (of 32767).
constexpr int kStickThreshold = 16000;

// The gamepad's buttons that do something: the pad's arrows and A are focus keys, B is the back key.
struct PadButton {
  Uint8 button;
  engine::Key key;
  bool back = false;  // the back key instead of key
};
// Entries marked back are sent as sink.Back(), so the Escape written in B's entry is not read.
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::Right},
    {SDL_CONTROLLER_BUTTON_A, engine::Key::Enter},        {SDL_CONTROLLER_BUTTON_B, engine::Key::Escape, true},
};

}  // namespace

// Sends a key only when a stick enters a new side, so holding it does not repeat. Values 20000,
// 25000, 10000, 20000 on the X axis give Right, nothing, nothing (but the middle is remembered),
// Right again. SDL's Y axis grows downwards, hence Down for positive values.
void SdlEventTranslator::StickMoved(const SDL_ControllerAxisEvent& e, SdlEventSink& sink) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const int side = e.value > kStickThreshold ? 1 : e.value < -kStickThreshold ? -1 : 0;
  auto& [x, y] = sticks_[e.which];
  int& was = e.axis == SDL_CONTROLLER_AXIS_LEFTX ? x : y;
  if (side == was) return;
  was = side;
  if (side == 0) return;  // back to the middle
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
    sink.Key(side > 0 ? engine::Key::Right : engine::Key::Left);
  else
    sink.Key(side > 0 ? engine::Key::Down : engine::Key::Up);
}

// A window without area is ignored and the last scale stays, which also avoids dividing by zero.
// For a 540x960 window with 1080x1920 output the scale is 2, so a click at (100, 50) becomes pixel
// (200, 100).
void SdlEventTranslator::SetSizes(engine::Vec2 windowSize, engine::Vec2 outputSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return;
  window_ = windowSize;
  if (outputSize.x <= 0 || outputSize.y <= 0) outputSize = windowSize;
  scale_ = {outputSize.x / windowSize.x, outputSize.y / windowSize.y};
}

engine::Vec2 SdlEventTranslator::ToPixels(float windowX, float windowY) const {
  return {windowX * scale_.x, windowY * scale_.y};
}

// focus_ is empty at first, so the first report gets through whichever way it goes.
void SdlEventTranslator::SetFocus(bool hasFocus, SdlEventSink& sink) {
  if (focus_ == hasFocus) return;
  focus_ = hasFocus;
  if (!hasFocus) {  // a press the player can't finish here is no tap
    // Each press is released at its own starting point with no Tap before it, which is how a
    // cancelled press differs from a tap. Forgetting the presses afterwards keeps a late button or
    // finger lift from releasing them twice.
    if (mousePress_ || !fingers_.empty()) sink.Hold(std::nullopt);
    if (mousePress_) sink.Release(ToPixels(mousePress_->x, mousePress_->y), ToPixels(mousePress_->x, mousePress_->y), false);
    for (const auto& [id, at] : fingers_) sink.Release(ToPixels(at.x, at.y), ToPixels(at.x, at.y), false);
    mousePress_.reset();
    fingers_.clear();
  }
  sink.Focus(hasFocus);
}

// Minimising and going to the background share this one flag, so two pauses in a row reach the
// sink once and the first resume ends both.
void SdlEventTranslator::SetPaused(bool paused, SdlEventSink& sink) {
  if (paused_ == paused) return;
  paused_ = paused;
  sink.Pause(paused);
}

bool SdlEventTranslator::Handle(const SDL_Event& e, SdlEventSink& sink) {
  if (quit_) return false;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      sink.Quit();
      return false;

    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mousePress_ = engine::Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      sink.Hold(ToPixels(mousePress_->x, mousePress_->y));
      break;
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const engine::Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (mousePress_) {
        // The sink hears Tap before Release, and Hold(nullopt) last.
        const bool tap = Near(*mousePress_, at);
        if (tap) sink.Tap(ToPixels(at.x, at.y));
        sink.Release(ToPixels(mousePress_->x, mousePress_->y), ToPixels(at.x, at.y), !tap);
      }
      mousePress_.reset();
      sink.Hold(std::nullopt);
      break;
    }

    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped ("natural") scrolling SDL reports the opposite sign, so it is turned back
      // here; preciseY also carries parts of a notch.
      const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      if (notches != 0)
        sink.Wheel(ToPixels(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), notches);
      break;
    }

    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mousePress_ || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      // No distance check here: a move of 5 units is sent as a drag, yet lifting there still
      // counts as a tap with afterDrag false.
      sink.Drag(ToPixels(mousePress_->x, mousePress_->y),
                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;

    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      // Touch positions are fractions of the window: (0.5, 0.25) in 540x960 is (270, 240).
      sink.Drag(ToPixels(it->second.x, it->second.y), ToPixels(e.tfinger.x * window_.x, e.tfinger.y * window_.y));
      break;
    }

    case SDL_FINGERDOWN:
      fingers_[e.tfinger.fingerId] = {e.tfinger.x * window_.x, e.tfinger.y * window_.y};
      // Only a finger landing alone sets the held pointer; later ones leave it where it is, and it
      // ends when the last finger lifts.
      if (fingers_.size() == 1) sink.Hold(ToPixels(e.tfinger.x * window_.x, e.tfinger.y * window_.y));
      break;
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      // The finger may have been dropped already by a loss of focus.
      if (it == fingers_.end()) break;
      const engine::Vec2 at{e.tfinger.x * window_.x, e.tfinger.y * window_.y};
      const bool tap = Near(it->second, at);
      if (tap) sink.Tap(ToPixels(at.x, at.y));
      sink.Release(ToPixels(it->second.x, it->second.y), ToPixels(at.x, at.y), !tap);
      fingers_.erase(it);
      if (fingers_.empty()) sink.Hold(std::nullopt);
      break;
    }

    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        if (!e.key.repeat) sink.Back();
      } else if (const auto key = FocusKey(e.key.keysym); key && (!e.key.repeat || Repeats(*key))) {
        sink.Key(*key);
      }
      break;

    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad, which is a device index, but the later events carry the joystick
      // instance id, so the pad is stored under that id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))].reset(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Erasing the entry also closes the controller, through ControllerCloser.
      pads_.erase(e.cdevice.which);
      sticks_.erase(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      for (const PadButton& b : kPadButtons)
        if (b.button == e.cbutton.button) {
          if (b.back)
            sink.Back();
          else
            sink.Key(b.key);
        }
      break;
    case SDL_CONTROLLERAXISMOTION:
      StickMoved(e.caxis, sink);
      break;

    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, sink);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, sink);
      break;

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocus(true, sink);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocus(false, sink);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true, sink);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetPaused(false, sink);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // SDL may follow the closing of the last window with SDL_QUIT; the quit_ check at the
          // top keeps the sink from hearing Quit twice.
          quit_ = true;
          sink.Quit();
          return false;
        default:
          break;
      }
      break;

    default:
      break;
  }
  return true;
}

}  // namespace platform
