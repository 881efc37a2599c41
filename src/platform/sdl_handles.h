// Owning handles for SDL objects, and guards that keep an SDL subsystem or
// one of the SDL libraries (image, ttf, mixer) initialised while they live.
// Each guard's init and quit are balanced, so platforms can be made and
// destroyed many times in one process (the tests do).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace platform::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// SDL_InitSubSystem on construction, SDL_QuitSubSystem on destruction (SDL
// counts these per subsystem). ok() tells whether the init worked; error()
// holds SDL's reason when it did not.
class Subsystem {
 public:
  explicit Subsystem(Uint32 flags);
  ~Subsystem();
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  Uint32 flags_;
  bool ok_ = false;
  std::string error_;
};

// TTF_Init / TTF_Quit (SDL_ttf counts them itself).
class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// IMG_Init for PNG, JPG and WebP; IMG_Quit when the last guard goes (IMG_Quit
// is not counted by SDL_image, so the guards count).
class ImageLibrary {
 public:
  ImageLibrary();
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;
};

// Mix_Init for OGG; Mix_Quit when the last guard goes (counted here, as above).
class MixerLibrary {
 public:
  MixerLibrary();
  ~MixerLibrary();
  MixerLibrary(const MixerLibrary&) = delete;
  MixerLibrary& operator=(const MixerLibrary&) = delete;
};

// SDL_GetError() as a string, "unknown error" when SDL left it empty.
std::string LastError();

}  // namespace platform::sdl
