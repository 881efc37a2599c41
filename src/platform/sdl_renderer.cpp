/*
 * Turns a draw list into SDL calls, redrawing as little as it can on a software renderer. Draw has
 * FramePieces build the frame's pieces and passes them to DrawPieces, once for the whole target or
 * once per changed area. Of two FramePieces slots, one holds the last frame drawn in software,
 * which the next is compared with. Smooth triangles go first to a per-pixel glyph sampler, then to
 * double-size drawing, then to plain geometry, each step taking over when the one before returns
 * false. Two free functions read the rendered pixels back and write them as a PNG.
 */
#include "platform/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/changed_areas.h"
#include "platform/sdl_graphics.h"

namespace platform {

namespace {

// The overlap of two rectangles. Without one, the width or height is 0 and never negative: x spans
// 0 to 10 and 20 to 25 give x0 = 20, x1 = 10, so w = 0. Callers test w and h before using the
// result.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A renderer whose info can't be read counts as not software, so it gets the whole-frame path,
// which needs nothing from earlier frames.
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// Draws one frame and leaves in redrawn_, redrawnAreas_ and skipped_ what it took. The pieces hold
// raw texture pointers obtained through Resolve, so building, drawing and EndFrame must stay in
// this order.
void DrawListRenderer::Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
                            engine::Log* log) {
  skipped_ = 0;
  redrawnAreas_.clear();
  graphics_ = &graphics;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const auto resolve = [&graphics](engine::TextureId id) { return graphics.Resolve(id); };
  // Builds into the slot that doesn't hold the last software frame, so that one stays intact for
  // ChangedAreas. The other path never flips last_ and reuses the same slot.
  FramePieces& frame = frames_[1 - last_];
  if (!IsSoftware(renderer)) {
    // The whole frame, each command's triangles as they are.
    kept_ = false;
    frame.Build(list, w, h, resolve, /*rectangles=*/false);
    skipped_ = frame.skipped;
    DrawPieces(renderer, frame, nullptr);
    redrawn_ = static_cast<long long>(w) * h;
  } else {
    frame.Build(list, w, h, resolve, /*rectangles=*/true);
    skipped_ = frame.skipped;
    // Redrawing in parts relies on the previous frame's pixels still being there, hence the same
    // renderer and a previous frame that also went through this branch. If ChangedAreas returns
    // false, everything is drawn.
    if (kept_ && keptRenderer_ == renderer && ChangedAreas(frames_[last_], frame, areas_)) {
      redrawn_ = 0;
      for (const SDL_Rect& area : areas_) {
        DrawPieces(renderer, frame, &area);
        // Pixels are summed per area in 64 bits: areas of 10x10 and 20x5 give 200.
        redrawn_ += static_cast<long long>(area.w) * area.h;
      }
      // The list stays empty both when nothing changed and when the whole frame was drawn;
      // redrawn_ tells the two apart, being 0 only in the first case for a target that has any
      // size.
      if (redrawn_ > 0) redrawnAreas_ = areas_;
    } else {
      DrawPieces(renderer, frame, nullptr);
      redrawn_ = static_cast<long long>(w) * h;
    }
    scaled_.KeepFor(frame);
    // The frame just drawn becomes the one to compare the next with. This must follow the drawing,
    // as ChangedAreas above reads frames_[last_] as the older frame.
    last_ = 1 - last_;
    kept_ = true;
    keptRenderer_ = renderer;
  }
  // DrawPieces leaves behind the clip and blend mode of whatever it drew last, so both are reset
  // for code that uses the renderer next.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  graphics.EndFrame();
  // Counts the commands Build rejected plus failed geometry calls; a piece that fails in several
  // areas counts once for each. warned_ limits this to one message per DrawListRenderer.
  if (skipped_ && log && !warned_) {
    warned_ = true;
    log->Warning("The renderer skipped " + std::to_string(skipped_) +
                 " draw commands with bad index ranges (" + sdl::LastError() + "); later ones are skipped silently");
  }
}

// Draws the pieces in list order, later ones over earlier ones. A null area means the whole
// target; otherwise only that area is cleared, and pieces whose bounds miss it are passed over.
void DrawListRenderer::DrawPieces(SDL_Renderer* renderer, const FramePieces& frame, const SDL_Rect* area) {
  const SDL_Color clear = frame.clear;
  // Without blending, the clear colour replaces the old pixels even when its alpha is below 255.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
  if (area) {
    SDL_RenderSetClipRect(renderer, area);
    // A fill and not SDL_RenderClear, which ignores the clip rectangle and would wipe the parts
    // that are being kept.
    SDL_RenderFillRect(renderer, area);
  } else {
    SDL_RenderSetClipRect(renderer, nullptr);
    // An opaque fill over the whole target first leaves nothing of the clear colour to see.
    const Piece* first = frame.pieces.empty() ? nullptr : &frame.pieces.front();
    // The fill may reach past the edges: on an 800x600 target, {-5, -5, 810, 610} covers, since -5
    // + 810 = 805 and -5 + 610 = 605. A clipped fill never counts, whatever its size.
    const bool covered = first && first->kind == Piece::Kind::Fill && !first->clipped && first->dst.x <= 0 &&
                         first->dst.y <= 0 && first->dst.x + first->dst.w >= frame.width &&
                         first->dst.y + first->dst.h >= frame.height;
    if (!covered) SDL_RenderClear(renderer);
  }
  const SDL_Rect* currentClip = area;
  SDL_Rect clip{};
  for (const Piece& piece : frame.pieces) {
    const SDL_Rect* want = piece.clipped ? &piece.clip : nullptr;
    if (area) {
      if (!SDL_HasIntersection(&piece.bounds, area)) continue;
      clip = piece.clipped ? Intersect(piece.clip, *area) : *area;
      if (clip.w <= 0 || clip.h <= 0) continue;
      want = &clip;
    }
    if (want != currentClip || (want && currentClip && !SDL_RectEquals(want, currentClip))) {
      SDL_RenderSetClipRect(renderer, want);
      currentClip = want;
    }
    switch (piece.kind) {
      case Piece::Kind::Fill:
        // Fills overwrite what lies below them, alpha included.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, piece.color.r, piece.color.g, piece.color.b, piece.color.a);
        SDL_RenderFillRect(renderer, &piece.dst);
        break;
      case Piece::Kind::Copy: {
        SDL_Texture* picture = nullptr;
        if (IsScaled(piece)) {
          picture = scaled_.Get(renderer, piece);
          SDL_RenderSetClipRect(renderer, currentClip);  // making a picture changes the target for a moment
        }
        // A picture from scaled_ is copied whole, hence the null source below. When Get returns
        // null, the original texture is stretched from piece.src instead.
        SDL_Texture* texture = picture ? picture : piece.texture;
        // SDL keeps these modulations on the texture, and pieces can share one texture with
        // different colours, so they are set before each copy.
        SDL_SetTextureColorMod(texture, piece.color.r, piece.color.g, piece.color.b);
        SDL_SetTextureAlphaMod(texture, piece.color.a);
        SDL_RenderCopy(renderer, texture, picture ? nullptr : &piece.src, &piece.dst);
        break;
      }
      case Piece::Kind::Triangles:
        // The glyph sampler comes first because it turns away whatever isn't a single-coloured
        // quad from a font atlas, leaving that to DrawSmooth. Both return false when they couldn't
        // draw, and the plain geometry below then takes the piece.
        if (piece.smooth && DrawWarpedGlyph(renderer, frame, piece)) break;
        if (piece.smooth && DrawSmooth(renderer, frame, piece)) {
          SDL_RenderSetClipRect(renderer, currentClip);  // drawing the picture changed the target for a moment
          break;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends with this mode
        // The indices count from the start of the frame's vertex array, so the whole array is
        // passed and only the index pointer moves to this piece.
        if (SDL_RenderGeometry(renderer, piece.texture, frame.vertices.data(), static_cast<int>(frame.vertices.size()),
                               frame.indices.data() + piece.firstIndex, piece.indexCount) != 0)
          ++skipped_;
        break;
    }
  }
}

// Draws one rotated or slanted glyph by going backwards: each pixel of the piece's bounds is
// mapped to a place in the atlas, its coverage is sampled bilinearly on the CPU, and the result is
// uploaded and blended in one copy. False means that the caller has to draw the piece another way.
bool DrawListRenderer::DrawWarpedGlyph(SDL_Renderer* renderer, const FramePieces& frame, const Piece& piece) {
  if (piece.indexCount != 6 || !graphics_) return false;
  const SDL_Surface* atlas = graphics_->AtlasPixels(piece.texture);
  // The pixels are read below as 32-bit values straight from memory, which needs four bytes per
  // pixel and a surface that doesn't have to be locked.
  if (!atlas || atlas->format->BytesPerPixel != 4 || SDL_MUSTLOCK(atlas)) return false;
  const int* idx = frame.indices.data() + piece.firstIndex;
  const SDL_Vertex& a = frame.vertices[static_cast<size_t>(idx[0])];
  const SDL_Vertex& b = frame.vertices[static_cast<size_t>(idx[1])];
  const SDL_Vertex& c = frame.vertices[static_cast<size_t>(idx[2])];
  // The picture gets one colour with varying alpha, so a quad with differing vertex colours can't
  // be drawn here.
  for (int k = 1; k < 6; ++k) {
    const SDL_Color& other = frame.vertices[static_cast<size_t>(idx[k])].color;
    if (other.r != a.color.r || other.g != a.color.g || other.b != a.color.b || other.a != a.color.a) return false;
  }
  // Screen to texels: the affine map of the first triangle (exact for a parallelogram, as a swinging
  // letter is: its left corners move together, and its right ones).
  const float aw = static_cast<float>(atlas->w), ah = static_cast<float>(atlas->h);
  const float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
  const float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
  // Twice the signed area of the first triangle, and the divisor of the map below. The negated
  // test turns away NaN as well as a flat triangle.
  const float det = e1x * e2y - e2x * e1y;
  if (!(std::fabs(det) > 1e-6f)) return false;
  // Texel steps along the two edges. A 10x15 texel glyph drawn upright at double size has edges
  // (20, 0) and (0, 30), det = 600 and steps (10, 0) and (0, 15), so dux = 10 * 30 / 600 = 0.5 and
  // dvy = 15 * 20 / 600 = 0.5: half a texel per pixel.
  const float t1u = (b.tex_coord.x - a.tex_coord.x) * aw, t1v = (b.tex_coord.y - a.tex_coord.y) * ah;
  const float t2u = (c.tex_coord.x - a.tex_coord.x) * aw, t2v = (c.tex_coord.y - a.tex_coord.y) * ah;
  // d(texel)/d(screen x) and d(screen y).
  const float dux = (t1u * e2y - t2u * e1y) / det, duy = (t2u * e1x - t1u * e2x) / det;
  const float dvx = (t1v * e2y - t2v * e1y) / det, dvy = (t2v * e1x - t1v * e2x) / det;
  // The glyph's own texels; those beyond its edges count as empty, so the edges fade out smoothly.
  float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
  for (int k = 0; k < 6; ++k) {
    const SDL_FPoint& t = frame.vertices[static_cast<size_t>(idx[k])].tex_coord;
    u0 = std::min(u0, t.x * aw), u1 = std::max(u1, t.x * aw), v0 = std::min(v0, t.y * ah), v1 = std::max(v1, t.y * ah);
  }
  // Rounding undoes the float error of multiplying normalised coordinates back to texels, such as
  // 11.9999 for 12. gx1 and gy1 are exclusive.
  const int gx0 = std::max(0, static_cast<int>(std::lround(u0))), gx1 = std::min(atlas->w, static_cast<int>(std::lround(u1)));
  const int gy0 = std::max(0, static_cast<int>(std::lround(v0))), gy1 = std::min(atlas->h, static_cast<int>(std::lround(v1)));
  const SDL_Rect box = piece.bounds;
  // Nothing to show counts as drawn, so the caller doesn't try the slower ways.
  if (box.w <= 0 || box.h <= 0) return true;
  // One texture serves all glyphs and only grows, each side on its own: 20x30 followed by 40x10
  // makes 40x30. After a failure the sizes return to 0, so a later glyph asks only for what it
  // needs.
  if (!glyphPicture_ || glyphW_ < box.w || glyphH_ < box.h) {
    glyphW_ = std::max(glyphW_, box.w);
    glyphH_ = std::max(glyphH_, box.h);
    glyphPicture_.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, glyphW_, glyphH_));
    if (!glyphPicture_) {
      glyphW_ = glyphH_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(glyphPicture_.get(), SDL_BLENDMODE_BLEND);
  }
  const auto* texels = static_cast<const Uint8*>(atlas->pixels);
  const int pitch = atlas->pitch;
  // Coverage of one texel, 0 outside the glyph's own box, so that neighbours in the atlas don't
  // bleed into its edges.
  const auto alphaAt = [&](int x, int y) -> float {
    if (x < gx0 || x >= gx1 || y < gy0 || y >= gy1) return 0;
    return static_cast<float>(reinterpret_cast<const Uint32*>(texels + y * pitch)[x] >> 24);
  };
  const Uint32 rgb = (static_cast<Uint32>(a.color.r) << 16) | (static_cast<Uint32>(a.color.g) << 8) | a.color.b;
  const float alphaScale = static_cast<float>(a.color.a) / 255.0f;
  glyphPixels_.assign(static_cast<size_t>(box.w) * box.h, rgb);  // nothing of the glyph: clear
  // A pixel takes something of the glyph only where one of its four texels is the glyph's: u in
  // [gx0 - 1, gx1) and v in [gy0 - 1, gy1). Along a row u and v are linear in x, so each row's pixels that
  // can are found first (with a pixel to spare each side), and only those are sampled.
  const float u00 = a.tex_coord.x * aw, v00 = a.tex_coord.y * ah;
  // Cuts x0..x1 down to the pixels where at0 + step * x lies between lo and hi. With at0 = -3,
  // step = 0.5, lo = -1 and hi = 10 the crossings are 4 and 26, so x0 becomes 3 and x1 at most 28.
  // A negative step, as in a turned glyph, swaps the two crossings.
  const auto narrow = [](float at0, float step, float lo, float hi, int& x0, int& x1) {
    if (std::fabs(step) < 1e-6f) {
      if (at0 < lo - 1 || at0 > hi + 1) x1 = x0;  // none of the row (or all of it)
      return;
    }
    float from = (lo - at0) / step, to = (hi - at0) / step;
    if (from > to) std::swap(from, to);
    x0 = std::max(x0, static_cast<int>(std::max(from - 1.0f, -1.0f)));
    x1 = std::min(x1, static_cast<int>(std::min(to + 2.0f, static_cast<float>(x1))));
  };
  // A cast rounds towards zero, but texel positions go down to -1: -0.25 has to give -1, not 0, or
  // the weights below would turn negative.
  const auto floorToInt = [](float f) {
    const int i = static_cast<int>(f);
    return f < static_cast<float>(i) ? i - 1 : i;
  };
  for (int y = 0; y < box.h; ++y) {
    // Positions are taken at pixel centres, hence the 0.5, and relative to vertex a, where the map
    // starts from u00 and v00.
    const float sy = static_cast<float>(box.y + y) + 0.5f - a.position.y;
    const float sx0 = static_cast<float>(box.x) + 0.5f - a.position.x;
    int x0 = 0, x1 = box.w;
    narrow(u00 + dux * sx0 + duy * sy - 0.5f, dux, static_cast<float>(gx0 - 1), static_cast<float>(gx1), x0, x1);
    narrow(v00 + dvx * sx0 + dvy * sy - 0.5f, dvx, static_cast<float>(gy0 - 1), static_cast<float>(gy1), x0, x1);
    x0 = std::max(x0, 0);
    Uint32* row = glyphPixels_.data() + static_cast<size_t>(y) * box.w;
    for (int x = x0; x < x1; ++x) {
      const float sx = static_cast<float>(box.x + x) + 0.5f - a.position.x;
      // Texel space, centres at half texels: bilinear between the four nearest.
      const float u = u00 + dux * sx + duy * sy - 0.5f;
      const float v = v00 + dvx * sx + dvy * sy - 0.5f;
      // The exact test, needed because narrow leaves spare pixels at both ends. Pixels skipped
      // here keep the clear value they were filled with.
      if (!(u >= static_cast<float>(gx0 - 1) && u < static_cast<float>(gx1) && v >= static_cast<float>(gy0 - 1) &&
            v < static_cast<float>(gy1)))
        continue;
      const int iu = floorToInt(u), iv = floorToInt(v);
      const float wu = u - static_cast<float>(iu), wv = v - static_cast<float>(iv);
      float t00, t10, t01, t11;
      if (iu >= gx0 && iu + 1 < gx1 && iv >= gy0 && iv + 1 < gy1) {  // all four within the glyph
        const auto* top = reinterpret_cast<const Uint32*>(texels + iv * pitch) + iu;
        const auto* bottom = reinterpret_cast<const Uint32*>(texels + (iv + 1) * pitch) + iu;
        t00 = static_cast<float>(top[0] >> 24), t10 = static_cast<float>(top[1] >> 24);
        t01 = static_cast<float>(bottom[0] >> 24), t11 = static_cast<float>(bottom[1] >> 24);
      } else {
        t00 = alphaAt(iu, iv), t10 = alphaAt(iu + 1, iv), t01 = alphaAt(iu, iv + 1), t11 = alphaAt(iu + 1, iv + 1);
      }
      // Texels 0 and 200 above, 0 and 100 below, with wu = 0.25 and wv = 0.5, give top = 50,
      // bottom = 25 and coverage 37.5, stored as alpha 38 for an opaque colour. The largest value,
      // 255.5 after rounding up, still fits the byte.
      const float top = t00 * (1 - wu) + t10 * wu;
      const float bottom = t01 * (1 - wu) + t11 * wu;
      const float coverage = (top * (1 - wv) + bottom * wv) * alphaScale;
      row[x] = (static_cast<Uint32>(coverage + 0.5f) << 24) | rgb;
    }
  }
  const SDL_Rect part{0, 0, box.w, box.h};
  // The pitch is that of the tightly packed pixel buffer, not of the texture, which may be wider
  // than this glyph.
  if (SDL_UpdateTexture(glyphPicture_.get(), &part, glyphPixels_.data(), box.w * 4) != 0) return false;
  SDL_SetTextureColorMod(glyphPicture_.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(glyphPicture_.get(), 255);
  return SDL_RenderCopy(renderer, glyphPicture_.get(), &part, &box) == 0;
}

// Smooths edges by drawing the triangles at twice the size into one texture, halving that into a
// second and blending the second onto the frame. It changes the render target on the way, so the
// caller sets its clip again afterwards.
bool DrawListRenderer::DrawSmooth(SDL_Renderer* renderer, const FramePieces& frame, const Piece& piece) {
  constexpr int k = 2;  // each pixel from two by two: scaled down with linear filtering, their average
  const SDL_Rect b = piece.bounds;
  const int w = b.w * k, h = b.h * k;
  if (!smoothTarget_ || !smoothHalf_ || smoothW_ < w || smoothH_ < h) {
    smoothW_ = std::max(smoothW_, w);
    smoothH_ = std::max(smoothH_, h);
    smoothTarget_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, smoothW_,
                                          smoothH_));
    smoothHalf_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, smoothW_ / k,
                                        smoothH_ / k));
    if (!smoothTarget_ || !smoothHalf_) {
      // Dropping the first texture is enough to make the next call create both again.
      smoothTarget_.reset();
      smoothW_ = smoothH_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(smoothTarget_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(smoothTarget_.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(smoothHalf_.get(), SDL_BLENDMODE_BLEND);
  }
  smoothVertices_.clear();
  smoothIndices_.clear();
  // Vertices are copied, one per index, because the frame's own must stay as they are for the
  // comparison with the next frame. Each is moved to the bounds' corner and doubled: x = 103.5
  // with bounds at 100 becomes 7.
  for (int i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i) {
    SDL_Vertex v = frame.vertices[static_cast<size_t>(frame.indices[static_cast<size_t>(i)])];
    v.position = {(v.position.x - static_cast<float>(b.x)) * k, (v.position.y - static_cast<float>(b.y)) * k};
    smoothIndices_.push_back(static_cast<int>(smoothVertices_.size()));
    smoothVertices_.push_back(v);
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, smoothTarget_.get()) != 0) return false;
  SDL_RenderSetClipRect(renderer, nullptr);
  // Cleared to the triangles' own colour, unseen: the edges blend towards it and not towards black.
  const SDL_Color ground = smoothVertices_.empty() ? SDL_Color{0, 0, 0, 0} : smoothVertices_.front().color;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, ground.r, ground.g, ground.b, 0);
  const SDL_Rect drawn{0, 0, w, h};
  // Only the part used now is cleared; the texture may be larger from an earlier piece.
  SDL_RenderFillRect(renderer, &drawn);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  bool ok = SDL_RenderGeometry(renderer, piece.texture, smoothVertices_.data(),
                               static_cast<int>(smoothVertices_.size()), smoothIndices_.data(),
                               static_cast<int>(smoothIndices_.size())) == 0;
  const SDL_Rect half{0, 0, b.w, b.h};
  ok = ok && SDL_SetRenderTarget(renderer, smoothHalf_.get()) == 0;
  if (ok) {
    SDL_RenderSetClipRect(renderer, nullptr);
    ok = SDL_RenderCopy(renderer, smoothTarget_.get(), &drawn, &half) == 0;  // texels as they are: no blending
  }
  // Runs whether or not the steps above worked, so a failure can't leave later pieces drawing into
  // a helper texture.
  SDL_SetRenderTarget(renderer, target);
  return ok && SDL_RenderCopy(renderer, smoothHalf_.get(), &half, &b) == 0;
}

// Copies the current target's pixels into a new surface without alpha, or returns nullptr on
// failure, which SavePng accepts and logs. Call it before presenting, as SDL doesn't keep the back
// buffer's contents after that.
sdl::SurfacePtr ReadPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!surface) return nullptr;
  // Rows of a surface can be padded, so its own pitch is passed: a width of 5 needs 15 bytes but
  // takes 16.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
    return nullptr;
  return surface;
}

// Writes the surface to path and leaves its ownership with the caller. Failures are logged and
// returned as false.
bool SavePng(SDL_Surface* surface, const std::string& path, engine::Log& log) {
  if (!surface) {
    log.Error("Screenshot " + path + " cannot be made: " + sdl::LastError());
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    log.Error("Screenshot " + path + " cannot be written: " + std::string(IMG_GetError()));
    return false;
  }
  return true;
}

}  // namespace platform
