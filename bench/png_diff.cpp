// Compares two PNG pictures pixel by pixel: prints how many pixels differ, by
// how much at most and where, or "identical". Exit status 0 when identical, 1
// when not, 2 when a picture cannot be read. Used by bench/compare_screens.sh.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* LoadRgba(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s A.png B.png\n", argv[0]);
    return 2;
  }
  SDL_Surface* a = LoadRgba(argv[1]);
  SDL_Surface* b = LoadRgba(argv[2]);
  int status = 2;
  if (!a || !b) {
    std::printf("cannot read %s\n", !a ? argv[1] : argv[2]);
  } else if (a->w != b->w || a->h != b->h) {
    std::printf("sizes differ: %dx%d and %dx%d\n", a->w, a->h, b->w, b->h);
    status = 1;
  } else {
    long n = 0;
    int most = 0, x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const auto* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
        const auto* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
        int d = 0;
        for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(p[i] - q[i]));
        if (d == 0) continue;
        ++n;
        most = std::max(most, d);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    if (n == 0)
      std::printf("identical\n");
    else
      std::printf("%ld of %d pixels differ (%.2f %%), by up to %d of 255, within x %d..%d, y %d..%d\n", n, a->w * a->h,
                  100.0 * static_cast<double>(n) / (a->w * a->h), most, x0, x1, y0, y1);
    status = n == 0 ? 0 : 1;
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return status;
}
