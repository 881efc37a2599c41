// What a platform backend gives the frame loop: a screen to draw on (a real
// window, or an off-screen surface when headless), the events of the player
// and the application, and the graphics and audio devices behind the engine.
// The window backend and the headless one run the same scene the same way.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/graphics.h"
#include "engine/math.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace platform {

struct PlatformConfig {
  int width = 540;
  int height = 960;
  std::string title = "Cuisine Quiz";
  std::string assetsPath = "assets";
  bool audio = true;  // false: never open an audio device
  // Headless only: draw every presented frame to the off-screen surface, as a
  // window without a GPU would (for measuring the software renderer).
  bool drawEveryFrame = false;
  // Window only: the command that tells which OpenGL the display has (the game's own binary and
  // kOpenGlProbeOption), run as a fresh process with "x11" or "any" after it: it prints "gpu", "cpu NAME"
  // or "?". Empty: no probe, and the window finds out in place.
  std::vector<std::string> openGlProbe;
};

// The option that makes the game's binary the OpenGL probe above, and what it runs: it opens a hidden
// window with an accelerated renderer on the video driver named ("x11", or "any"), prints its answer and
// ends. Its status is 0.
inline constexpr const char* kOpenGlProbeOption = "--probe-opengl";
int RunOpenGlProbe(const std::string& video);

class Platform {
 public:
  virtual ~Platform() = default;

  // Drains the pending window and input events into the engine: taps
  // (QueueTap), the back key (Escape, as Input::PressKey), focus and
  // minimise/restore (Engine::Focus / Engine::Pause), closing the window
  // (Engine::Quit). Returns false once the application should quit.
  virtual bool PollEvents(engine::Engine& engine) = 0;
  // Draws a frame's draw list and shows it; nothing while the screen is not shown.
  virtual void Present(const engine::DrawList& list) = 0;
  // False while the window is minimised or hidden: the frame loop then draws
  // nothing (time, routines and saving go on). Headless, always true.
  virtual bool shown() const = 0;
  // Draws the draw list and writes it as a PNG file; false (with a log line) on failure.
  virtual bool Screenshot(const engine::DrawList& list, const std::string& pngPath) = 0;
  virtual engine::Vec2 screenSize() const = 0;
  // Where a pixel of the screen above shows in the platform's own coordinates: the window's (which a
  // high-density display draws at twice its size), or the page's CSS pixels in a browser.
  virtual engine::Vec2 ToOutput(engine::Vec2 screenPixel) const { return screenPixel; }
  virtual engine::Graphics& graphics() = 0;
  virtual engine::AudioDevice& audio() = 0;
  // The headless run: no window and no sound, its frames at the fixed step as fast as they play.
  virtual bool headless() const = 0;
  // Waits up to seconds for the player's or the window's next event, or for Wake (from any thread).
  virtual void WaitForEvent(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  // Ends a WaitForEvent early; safe to call from any thread.
  virtual void Wake() {}
  // The window's title (nothing without a window).
  virtual void SetTitle(const std::string& /*title*/) {}
  virtual std::string title() const { return {}; }
};

// A real window. Returns nullptr, after logging one clear line that says there
// is no display and that --headless runs without one, when no window can be opened.
std::unique_ptr<Platform> CreateWindowPlatform(const PlatformConfig& config, engine::Log& log);
// No window and no audio device; frames are drawn to an off-screen surface
// with SDL's software renderer, for screenshots.
std::unique_ptr<Platform> CreateHeadlessPlatform(const PlatformConfig& config, engine::Log& log);

}  // namespace platform
