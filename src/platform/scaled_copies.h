// Scaled copies drawn through a picture of their own size. SDL scales a copy
// that a clip rectangle cuts from the cut part's texels, so its pixels would
// depend on the clip; scaled once, whole, into a texture of the copy's size
// and then copied one texel to one pixel (tinted and blended there), a copy
// shows the same pixels however it is cut, and a picture that stays where it
// is is not scaled again. The pictures live while frames have such copies.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <unordered_map>

#include "platform/frame_pieces.h"
#include "platform/sdl_handles.h"

namespace platform {

class ScaledCopies {
 public:
  // The copy's texels scaled to its size with its texture's scale mode, made on renderer
  // (whose target is left as it was); nullptr when it cannot be made.
  SDL_Texture* Get(SDL_Renderer* renderer, const Piece& copy);
  // Keeps only the pictures of the frame's scaled copies.
  void KeepFor(const FramePieces& frame);

 private:
  struct Key {
    SDL_Texture* source;
    SDL_Rect src;
    int w, h;
    bool operator==(const Key& o) const {
      return source == o.source && SDL_RectEquals(&src, &o.src) && w == o.w && h == o.h;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    sdl::TexturePtr picture;
    bool kept = false;
  };
  static Key KeyOf(const Piece& copy) { return {copy.texture, copy.src, copy.dst.w, copy.dst.h}; }

  std::unordered_map<Key, Entry, KeyHash> pictures_;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
