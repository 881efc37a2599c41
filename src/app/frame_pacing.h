// How a window game paces its frames: at the display's rate while anything on
// screen moves or changes by itself, and while nothing does, one wait for the
// player's next event or the next timed work (a routine, an advert event), so
// that a still or minimised game costs next to nothing. Game time stays true:
// the frame after a wait steps over the whole wait.
#pragma once

namespace app {

struct FrameFacts {
  bool shown = true;            // the window is on screen
  bool drawingChanged = false;  // this frame draws something else than the last one did
  bool stayingAwake = false;    // something changes by itself (a timeline plays, a sound fades)
  double secondsToWork = 0;     // until the engine's or the SDKs' next timed work (infinity for none)
};

class FramePacer {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // The longest waits: signals and the network's state are looked at in frames, at least this often.
  static constexpr double kLongestStillWait = 0.5;
  static constexpr double kLongestHiddenWait = 0.1;
  // The longest step of a frame after a wait, and of any other frame (a stall is not played as time).
  static constexpr float kLongestStepAfterWait = 0.6f;
  static constexpr float kLongestStep = 0.1f;
  // Frames drawn the same in a row before the game waits (a change often shows a frame late).
  static constexpr int kStillFramesBeforeWaiting = 3;

  // After a frame: how long until the next one. More than kFrame means a wait
  // that an event ends early (the next frame then comes at once).
  double Next(const FrameFacts& facts);

 private:
  int stillFrames_ = 0;
};

}  // namespace app
