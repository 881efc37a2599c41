// A frame's draw list as SDL's software renderer draws it: pieces in drawing
// order. Two triangles that make an axis-aligned rectangle of one colour are
// a plain copy of whole texels of their texture, or, without a texture and
// opaque, a fill; everything else stays triangles, in runs as the list gave
// them. A rectangle covers the pixels that SDL's triangles would cover,
// [floor(x0), floor(x1)) x [floor(y0), floor(y1)), so edges do not move.
//
// What changes with the copies: SDL draws textured triangles with nearest
// texels of its own (even at one texel a pixel it drops each glyph's last
// column and row); a copy takes the texels as they are, scaled with the
// texture's own scale mode, as an accelerated renderer draws them. Opaque
// fills and the triangles that stay are the same pixel for pixel.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/draw_list.h"

namespace platform {

struct Piece {
  enum class Kind : Uint8 { Fill, Copy, Triangles };
  Kind kind = Kind::Triangles;
  SDL_Texture* texture = nullptr;      // Copy, Triangles (nullptr: plain colour)
  bool clipped = false;
  SDL_Rect clip{};                     // when clipped
  SDL_Rect bounds{};                   // the pixels it may change: its clip and the screen applied
  SDL_Rect dst{}, src{};               // Fill (dst), Copy: pixels covered, texels copied
  SDL_Color color{};                   // Fill, Copy
  int firstIndex = 0, indexCount = 0;  // Triangles: a range of the frame's indices
  // Triangles of a texture with a slanted edge (turned or sheared pictures and letters), drawn smoothed:
  // at twice the size, then scaled down with the texture's filtering, as a GPU would sample them.
  bool smooth = false;
};

// Smoothed triangles cover at most this many pixels (a title's letters, a turned prize), and only when
// neither the screen's edge nor a clip cuts them; other runs are drawn as they are.
inline constexpr long long kMaxSmoothPixels = 1 << 18;

// Whether a copy is scaled: drawn through a picture of its size (scaled_copies.h), up to
// kMaxScaledPixels; a larger scaled rectangle stays triangles.
inline bool IsScaled(const Piece& copy) { return copy.src.w != copy.dst.w || copy.src.h != copy.dst.h; }
inline constexpr long long kMaxScaledPixels = 4 << 20;

struct FramePieces {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Piece> pieces;
  SDL_Color clear{};
  int width = 0, height = 0;
  int skipped = 0;  // commands with bad index ranges

  using Resolver = std::function<SDL_Texture*(engine::TextureId)>;
  // Replaces the pieces with the list's, for a target of width x height; without rectangles, each
  // command is one run of triangles.
  void Build(const engine::DrawList& list, int width, int height, const Resolver& resolve, bool rectangles = true);
  // Whether piece a of this frame draws exactly what piece b of other draws.
  bool Same(const Piece& a, const FramePieces& other, const Piece& b) const;

 private:
  void AddTriangles(SDL_Texture* texture, const SDL_Rect* clip, int firstIndex, int indexCount);
  void AddRun(SDL_Texture* texture, const SDL_Rect* clip, int firstIndex, int indexCount);
  bool Slanted(int firstIndex, int indexCount) const;
  bool smoothing_ = false;  // this frame smooths slanted textured triangles
  // Whether the six indices make a rectangle that is drawn as a fill or a copy (piece).
  bool RectangleOf(SDL_Texture* texture, const SDL_Rect* clip, const int* triangles, Piece& piece,
                   bool& drawsNothing) const;
  SDL_Rect Visible(SDL_Rect r, const SDL_Rect* clip) const;
};

// The colour as SDL takes it: each channel clamped to 0..1 and rounded to a byte.
SDL_Color ToSdlColor(const engine::Color& c);

}  // namespace platform
