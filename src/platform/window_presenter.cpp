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

bool WindowPresenter::Present(SDL_Window* window, SDL_Renderer* renderer, const engine::DrawList& list,
                              SdlGraphics& graphics, engine::Log& log) {
  // A target that keeps its picture shows this frame already: no draw call, no present.
  if (keepsPicture_ && !software_) {
    if (!unshownWhole_ && list == shown_) return false;
    shown_ = list;
  }
  Draw(renderer, list, graphics, log);
  const bool shows = unshownWhole_ || !software_ || !unshownAreas_.empty();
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
  return shows;
}

bool WindowPresenter::Screenshot(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
                                 engine::Log& log, const std::string& pngPath) {
  Draw(renderer, list, graphics, log);
  sdl::SurfacePtr pixels = ReadPixels(renderer);
  return SavePng(pixels.get(), pngPath, log);
}

}  // namespace platform
