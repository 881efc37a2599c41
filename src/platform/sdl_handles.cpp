#include "platform/sdl_handles.h"

namespace platform::sdl {

namespace {
// Only the main thread makes and destroys platforms; plain counters suffice.
int imageUsers = 0;
int mixerUsers = 0;
}  // namespace

std::string LastError() {
  const char* e = SDL_GetError();
  return e && *e ? std::string(e) : std::string("unknown error");
}

Subsystem::Subsystem(Uint32 flags) : flags_(flags) {
  SDL_ClearError();
  ok_ = SDL_InitSubSystem(flags_) == 0;
  if (!ok_) error_ = LastError();
}

Subsystem::~Subsystem() {
  if (ok_) SDL_QuitSubSystem(flags_);
}

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {}

TtfLibrary::~TtfLibrary() {
  if (ok_) TTF_Quit();
}

ImageLibrary::ImageLibrary() {
  // Formats that can't be loaded show up as load errors later; nothing to check here.
  if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
}

ImageLibrary::~ImageLibrary() {
  if (--imageUsers == 0) IMG_Quit();
}

MixerLibrary::MixerLibrary() {
  if (mixerUsers++ == 0) Mix_Init(MIX_INIT_OGG);
}

MixerLibrary::~MixerLibrary() {
  if (--mixerUsers == 0) Mix_Quit();
}

}  // namespace platform::sdl
