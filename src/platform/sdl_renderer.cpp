#include "platform/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/sdl_graphics.h"

namespace platform {

namespace {

Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToColor(const engine::Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

void DrawListRenderer::Draw(SDL_Renderer* renderer, const engine::DrawList& list, SdlGraphics& graphics,
                            engine::Log* log) {
  skipped_ = 0;
  SDL_RenderSetClipRect(renderer, nullptr);
  const SDL_Color clear = ToColor(list.clearColor);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends with this mode

  vertices_.resize(list.vertices.size());
  for (size_t i = 0; i < list.vertices.size(); ++i) {
    const engine::Vertex& v = list.vertices[i];
    vertices_[i] = {{v.position.x, v.position.y}, ToColor(v.color), {v.uv.x, v.uv.y}};
  }
  const int vertexCount = static_cast<int>(vertices_.size());
  const int indexTotal = static_cast<int>(list.indices.size());

  int currentClip = -2;  // nothing set yet
  for (const engine::DrawCommand& cmd : list.commands) {
    const int count = cmd.indexCount - cmd.indexCount % 3;
    if (count <= 0) continue;
    if (cmd.firstIndex < 0 || cmd.firstIndex > indexTotal - count) {
      ++skipped_;
      continue;
    }
    const int clip = cmd.clip >= 0 && cmd.clip < static_cast<int>(list.clips.size()) ? cmd.clip : -1;
    if (clip >= 0) {
      const engine::ClipRect& c = list.clips[static_cast<size_t>(clip)];
      if (c.w <= 0 || c.h <= 0) continue;  // clipped away entirely
    }
    if (clip != currentClip) {
      if (clip >= 0) {
        const engine::ClipRect& c = list.clips[static_cast<size_t>(clip)];
        const SDL_Rect r{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(renderer, &r);
      } else {
        SDL_RenderSetClipRect(renderer, nullptr);
      }
      currentClip = clip;
    }
    SDL_Texture* texture = cmd.texture ? graphics.Resolve(cmd.texture) : nullptr;
    // SDL checks every index against vertexCount and draws nothing when one is out of range.
    if (SDL_RenderGeometry(renderer, texture, vertices_.data(), vertexCount, list.indices.data() + cmd.firstIndex,
                           count) != 0)
      ++skipped_;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  if (skipped_ && log && !warned_) {
    warned_ = true;
    log->Warning("The renderer skipped " + std::to_string(skipped_) +
                 " draw commands with bad index ranges (" + sdl::LastError() + "); later ones are skipped silently");
  }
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
