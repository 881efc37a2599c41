#include "platform/sdl_renderer.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/changed_areas.h"
#include "platform/sdl_graphics.h"

namespace platform {

namespace {

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

void DrawListRenderer::Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
                            engine::Log* log) {
  skipped_ = 0;
  redrawnAreas_.clear();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const auto resolve = [&graphics](engine::TextureId id) { return graphics.Resolve(id); };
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
    if (kept_ && keptRenderer_ == renderer && ChangedAreas(frames_[last_], frame, areas_)) {
      redrawn_ = 0;
      for (const SDL_Rect& area : areas_) {
        DrawPieces(renderer, frame, &area);
        redrawn_ += static_cast<long long>(area.w) * area.h;
      }
      if (redrawn_ > 0) redrawnAreas_ = areas_;
    } else {
      DrawPieces(renderer, frame, nullptr);
      redrawn_ = static_cast<long long>(w) * h;
    }
    scaled_.KeepFor(frame);
    last_ = 1 - last_;
    kept_ = true;
    keptRenderer_ = renderer;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  graphics.EndFrame();
  if (skipped_ && log && !warned_) {
    warned_ = true;
    log->Warning("The renderer skipped " + std::to_string(skipped_) +
                 " draw commands with bad index ranges (" + sdl::LastError() + "); later ones are skipped silently");
  }
}

void DrawListRenderer::DrawPieces(SDL_Renderer* renderer, const FramePieces& frame, const SDL_Rect* area) {
  const SDL_Color clear = frame.clear;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
  if (area) {
    SDL_RenderSetClipRect(renderer, area);
    SDL_RenderFillRect(renderer, area);
  } else {
    SDL_RenderSetClipRect(renderer, nullptr);
    // An opaque fill over the whole target first leaves nothing of the clear colour to see.
    const Piece* first = frame.pieces.empty() ? nullptr : &frame.pieces.front();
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
        SDL_Texture* texture = picture ? picture : piece.texture;
        SDL_SetTextureColorMod(texture, piece.color.r, piece.color.g, piece.color.b);
        SDL_SetTextureAlphaMod(texture, piece.color.a);
        SDL_RenderCopy(renderer, texture, picture ? nullptr : &piece.src, &piece.dst);
        break;
      }
      case Piece::Kind::Triangles:
        if (piece.smooth && DrawSmooth(renderer, frame, piece)) {
          SDL_RenderSetClipRect(renderer, currentClip);  // drawing the picture changed the target for a moment
          break;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends with this mode
        if (SDL_RenderGeometry(renderer, piece.texture, frame.vertices.data(), static_cast<int>(frame.vertices.size()),
                               frame.indices.data() + piece.firstIndex, piece.indexCount) != 0)
          ++skipped_;
        break;
    }
  }
}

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
  SDL_SetRenderTarget(renderer, target);
  return ok && SDL_RenderCopy(renderer, smoothHalf_.get(), &half, &b) == 0;
}

sdl::SurfacePtr ReadPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
    return nullptr;
  return surface;
}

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
