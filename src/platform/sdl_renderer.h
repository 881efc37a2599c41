// Draws an engine::DrawList through one SDL_Renderer. The window draws to its
// back buffer and presents; the headless platform draws to an off-screen
// surface.
//
// An accelerated renderer gets the whole frame every time: cleared with the
// list's clear colour, then each command's triangles with SDL_RenderGeometry,
// with its clip rectangle and texture.
//
// SDL's software renderer (no GPU) gets the frame as pieces (frame_pieces.h):
// plain copies and fills for the rectangles, SDL_RenderGeometry for the rest.
// Its target keeps the last frame, so only the areas where the pieces changed
// are cleared and drawn again (changed_areas.h); a frame like the last one
// draws nothing. Another target size, clear colour or renderer, or
// Invalidate(), draws the whole frame again.
#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/frame_pieces.h"
#include "platform/scaled_copies.h"
#include "platform/sdl_handles.h"

namespace engine {
class Log;
}

namespace platform {

class SdlGraphics;

// Holds textures of the renderer it draws with: it must go before that renderer.
class DrawListRenderer {
 public:
  // Draws the whole list; commands with bad index ranges are skipped (one
  // warning per renderer when log is given). Leaves the clip rect off.
  void Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics, engine::Log* log = nullptr);
  // Commands skipped by the last Draw (bad ranges, empty clips are not counted).
  int skippedCommands() const { return skipped_; }
  // The next Draw draws the whole frame: the target's pixels were lost or changed.
  void Invalidate() { kept_ = false; }
  // Pixels the last Draw cleared and drew again: all of the target, some, or none.
  long long redrawnPixels() const { return redrawn_; }
  // Where the last Draw drew, when it drew some of the target (else empty).
  const std::vector<SDL_Rect>& redrawnAreas() const { return redrawnAreas_; }

 private:
  void DrawPieces(SDL_Renderer* renderer, const FramePieces& frame, const SDL_Rect* area);
  // Smoothed triangles (frame_pieces.h): false when the picture for them cannot be made.
  bool DrawSmooth(SDL_Renderer* renderer, const FramePieces& frame, const Piece& piece);
  // One slanted quad of a font atlas, sampled from the atlas's pixels with bilinear filtering into a
  // picture of its box (as a GPU samples it): false when it is not such a quad.
  bool DrawWarpedGlyph(SDL_Renderer* renderer, const FramePieces& frame, const Piece& piece);

  FramePieces frames_[2];             // the last frame drawn and the one being drawn
  int last_ = 0;
  bool kept_ = false;                 // frames_[last_] is what the target shows
  SDL_Renderer* keptRenderer_ = nullptr;
  std::vector<SDL_Rect> areas_, redrawnAreas_;
  ScaledCopies scaled_;
  // Where smoothed triangles are drawn at twice the size, and scaled down whole to their own size (so a
  // clip that cuts the copy to the screen does not change its pixels).
  sdl::TexturePtr smoothTarget_, smoothHalf_;
  int smoothW_ = 0, smoothH_ = 0;
  SdlGraphics* graphics_ = nullptr;  // during Draw
  sdl::TexturePtr glyphPicture_;     // streaming: each warped glyph's box in turn
  int glyphW_ = 0, glyphH_ = 0;
  std::vector<Uint32> glyphPixels_;
  std::vector<SDL_Vertex> smoothVertices_;
  std::vector<int> smoothIndices_;
  long long redrawn_ = 0;
  int skipped_ = 0;
  bool warned_ = false;
};

// The renderer's current target read back into a new opaque surface; nullptr on failure.
sdl::SurfacePtr ReadPixels(SDL_Renderer* renderer);
// Writes the surface as a PNG file; false, after an error line, on failure.
bool SavePng(SDL_Surface* surface, const std::string& path, engine::Log& log);

}  // namespace platform
