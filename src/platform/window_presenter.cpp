#include "platform/window_presenter.h"

#include "platform/sdl_graphics.h"

namespace platform {

void WindowPresenter::Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
                           engine::Log& log) {
  drawer_.Draw(renderer, list, graphics, &log);
  if (drawer_.redrawnPixels() == 0) return;
  const std::vector<SDL_Rect>& areas = drawer_.redrawnAreas();
  if (areas.empty()) unshownWhole_ = true;
  unshownAreas_.insert(unshownAreas_.end(), areas.begin(), areas.end());
}

void WindowPresenter::Present(SDL_Window* window, SDL_Renderer* renderer, const engine::DrawList& list,
                              SdlGraphics& graphics, engine::Log& log) {
  Draw(renderer, list, graphics, log);
  // Without a GPU, a frame like the one on the screen is neither drawn again nor shown again, and
  // one drawn again in part is shown in part: SDL's software renderer draws on the window's surface.
  if (unshownWhole_ || !software_) {
    SDL_RenderPresent(renderer);
  } else if (!unshownAreas_.empty()) {
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurfaceRects(window, unshownAreas_.data(), static_cast<int>(unshownAreas_.size()));
  }
  unshownWhole_ = false;
  unshownAreas_.clear();
}

bool WindowPresenter::Screenshot(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
                                 engine::Log& log, const std::string& pngPath) {
  Draw(renderer, list, graphics, log);
  sdl::SurfacePtr pixels = ReadPixels(renderer);
  return SavePng(pixels.get(), pngPath, log);
}

}  // namespace platform
