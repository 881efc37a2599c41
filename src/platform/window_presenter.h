// Drawing frames into an SDL window and showing them: the whole frame on a
// GPU renderer; with SDL's software renderer (which draws on the window's
// surface) only the areas drawn again, and nothing for a frame like the one
// on the screen. The desktop's window and the browser's canvas share it.
// A target that keeps its picture between frames (the browser's canvas)
// can also skip a GPU frame whose draw list is the one on the screen.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl_renderer.h"

namespace engine {
class Log;
}

namespace platform {

class SdlGraphics;

class WindowPresenter {
 public:
  void SetSoftware(bool software) { software_ = software; }
  // The target keeps its picture until the next present: a frame like the one shown is neither drawn nor
  // presented, on any renderer.
  void SetKeepsPicture(bool keeps) { keepsPicture_ = keeps; }
  // The window's pixels are lost or stale: the next frame is drawn whole, and shown.
  void Invalidate() {
    drawer_.Invalidate();
    unshownWhole_ = true;
  }
  void Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics, engine::Log& log);
  // Draws the frame and shows what it changed; false when it drew and showed nothing.
  bool Present(SDL_Window* window, SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
               engine::Log& log);
  // Draws the frame and writes it as a PNG; false (logged) on failure.
  bool Screenshot(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics, engine::Log& log,
                  const std::string& pngPath);

 private:
  DrawListRenderer drawer_;
  bool software_ = false;
  bool keepsPicture_ = false;
  engine::DrawList shown_;  // with keepsPicture_: the list on the screen
  // What the renderer drew that the window does not show yet: all of it, or areas.
  bool unshownWhole_ = true;
  std::vector<SDL_Rect> unshownAreas_;
};

}  // namespace platform
