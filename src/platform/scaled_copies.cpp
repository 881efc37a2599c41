/*
 * Caches scaled copies as render-target textures, keyed by source texture, source rectangle and
 * destination size. Get returns the cached picture or draws it on a miss, giving the source
 * neutral settings and the renderer another target while it does. KeepFor marks the pictures a
 * frame's pieces use and erases the others.
 */
#include "platform/scaled_copies.h"

#include <functional>

namespace platform {

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.source);
  for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SDL_Texture* ScaledCopies::Get(SDL_Renderer* renderer, const Piece& copy) {
  // A texture belongs to the renderer that made it, so a change of renderer empties the cache.
  if (renderer != renderer_) {
    pictures_.clear();
    renderer_ = renderer;
  }
  const Key key = KeyOf(copy);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second.picture.get();
  // The area is computed as long long because a product such as 65536 x 65536 does not fit in an
  // int.
  if (key.w <= 0 || key.h <= 0 || static_cast<long long>(key.w) * key.h > kMaxScaledPixels) return nullptr;
  sdl::TexturePtr picture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h));
  if (!picture) return nullptr;
  SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_BLEND);

  // The texels as they are: no blending, no tint (the copy of the picture tints and blends).
  SDL_Texture* source = copy.texture;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  const bool made =
      SDL_SetRenderTarget(renderer, picture.get()) == 0 && SDL_RenderCopy(renderer, source, &copy.src, nullptr) == 0;
  // The old target and the source's settings are put back before made is tested, so a failed draw
  // restores them too.
  SDL_SetRenderTarget(renderer, target);
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  if (!made) return nullptr;
  return pictures_.emplace(key, Entry{std::move(picture)}).first->second.picture.get();
}

void ScaledCopies::KeepFor(const FramePieces& frame) {
  for (const Piece& p : frame.pieces)
    if (p.kind == Piece::Kind::Copy && IsScaled(p))
      if (auto it = pictures_.find(KeyOf(p)); it != pictures_.end()) it->second.kept = true;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!it->second.kept) {
      it = pictures_.erase(it);
    } else {
      // Cleared so that the next call starts without marks.
      it->second.kept = false;
      ++it;
    }
  }
}

}  // namespace platform
