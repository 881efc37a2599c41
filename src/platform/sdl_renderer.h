// Draws an engine::DrawList through one SDL_Renderer: clears with the list's
// clear colour, then each command's triangles with SDL_RenderGeometry, with
// its clip rectangle and texture. The window draws to its back buffer and
// presents; the headless platform draws to an off-screen surface.
#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl_handles.h"

namespace engine {
class Log;
}

namespace platform {

class SdlGraphics;

class DrawListRenderer {
 public:
  // Draws the whole list; commands with bad index ranges are skipped (one
  // warning per renderer when log is given). Leaves the clip rect off.
  void Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics, engine::Log* log = nullptr);
  // Commands skipped by the last Draw (bad ranges, empty clips are not counted).
  int skippedCommands() const { return skipped_; }

 private:
  std::vector<SDL_Vertex> vertices_;  // reused from frame to frame
  int skipped_ = 0;
  bool warned_ = false;
};

// The renderer's current target read back into a new opaque surface; nullptr on failure.
sdl::SurfacePtr ReadPixels(SDL_Renderer* renderer);
// Writes the surface as a PNG file; false, after an error line, on failure.
bool SavePng(SDL_Surface* surface, const std::string& path, engine::Log& log);

}  // namespace platform
