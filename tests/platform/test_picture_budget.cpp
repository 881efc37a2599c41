// Pictures held as textures stay within a budget: a picture not drawn in the
// frame just drawn is dropped, the least recently drawn first, once all of
// them hold more than the budget, and is loaded again when next drawn,
// showing the same pixels as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/platform_test_support.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_renderer.h"

namespace {

using cqplatformtest::AddQuad;

std::vector<std::string> SpritePictures() {
  std::vector<std::string> paths;
  const std::filesystem::path root = std::filesystem::path(CQ_ASSETS_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Sprites"))
    if (entry.path().extension() == ".webp") paths.push_back(std::filesystem::relative(entry.path(), root).string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct Target {
  Target()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
  std::vector<Uint32> Pixels() const {
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    return {p, p + surface->w * surface->h};
  }
  platform::sdl::SurfacePtr surface;
  platform::sdl::RendererPtr renderer;
};

TEST(PictureBudget, PicturesNotDrawnAreDroppedOverTheBudgetAndComeBackTheSame) {
  Target target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  engine::Log log;
  platform::SdlGraphics graphics(target.renderer.get(), CQ_ASSETS_DIR, log);
  platform::DrawListRenderer drawer;
  const std::vector<std::string> paths = SpritePictures();
  ASSERT_FALSE(paths.empty());

  auto draw = [&](engine::TextureId id) {
    engine::DrawList list;
    AddQuad(list, 0, 0, 128, 128, engine::Color{}, id);
    drawer.Draw(target.renderer.get(), list, graphics);
    return target.Pixels();
  };
  const engine::TextureId first = graphics.LoadTexture(paths.front());
  ASSERT_NE(first, 0);
  const std::vector<Uint32> firstPixels = draw(first);

  // Every picture drawn once, one a frame: far more than the budget in all.
  size_t loadedBytes = 0;
  for (const std::string& path : paths) {
    const engine::TextureId id = graphics.LoadTexture(path);
    ASSERT_NE(id, 0) << path;
    const engine::Vec2 size = graphics.TextureSize(id);
    loadedBytes += static_cast<size_t>(size.x * size.y * 4);
    draw(id);
    EXPECT_LE(graphics.pictureBytes(), platform::SdlGraphics::kPictureBudgetBytes) << path;
  }
  ASSERT_GT(loadedBytes, platform::SdlGraphics::kPictureBudgetBytes) << "too few pictures to go over the budget";

  // The first picture was dropped long ago; drawn again, it is loaded again, with its size and its pixels.
  EXPECT_EQ(graphics.TextureSize(first).x, 256);
  EXPECT_EQ(draw(first), firstPixels);
  EXPECT_LE(graphics.pictureBytes(), platform::SdlGraphics::kPictureBudgetBytes);
}

}  // namespace
