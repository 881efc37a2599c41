// Pictures still on their way (the browser fetches the dish pictures after the first frame): a picture asked
// for before it has come gets its id at once and no size (no warning), comes in a few at a frame once it is
// there, and one that never comes is a picture that cannot be loaded.
// And a target that keeps its picture (the browser's canvas) draws and presents nothing for a frame like
// the one it shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/platform_test_support.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_renderer.h"
#include "platform/window_presenter.h"

namespace {

using cqplatformtest::AddQuad;
using cqplatformtest::CapturedLog;
using cqplatformtest::TempDir;

constexpr Uint32 kClear = 0x202020;

struct Target {
  Target()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
  Uint32 Pixel(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x] & 0xffffff; }
  platform::sdl::SurfacePtr surface;
  platform::sdl::RendererPtr renderer;
};

// An assets folder with a copy of the game's star picture at `name`, made when asked.
struct Assets {
  TempDir dir;
  void Put(const std::string& name) const {
    std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
    std::filesystem::copy_file(std::filesystem::path(CQ_ASSETS_DIR) / "Sprites/UI/star.webp", dir / name);
  }
};

engine::DrawList Quad(engine::TextureId id) {
  engine::DrawList list;
  list.clearColor = engine::Color::Rgb(kClear);
  AddQuad(list, 16, 16, 48, 48, engine::Color{}, id);
  return list;
}

TEST(AwaitedPictures, DrawNothingUntilTheyComeThenShowAndOneThatNeverComesIsMissing) {
  Target target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  CapturedLog log;
  Assets assets;
  std::set<std::string> onTheirWay = {"Later/a.webp", "Later/never.webp"};
  platform::SdlGraphics graphics(target.renderer.get(), assets.dir.path(), log.log);
  graphics.SetPicturesOnTheirWay([&](const std::string& path) { return onTheirWay.count(path) > 0; });
  platform::DrawListRenderer drawer;

  const engine::TextureId a = graphics.LoadTexture("Later/a.webp");
  const engine::TextureId never = graphics.LoadTexture("Later/never.webp");
  ASSERT_NE(a, 0);
  ASSERT_NE(never, 0);
  EXPECT_EQ(graphics.LoadTexture("Later/a.webp"), a);
  EXPECT_EQ(graphics.TextureSize(a).x, 0);
  EXPECT_EQ(graphics.awaitedPictures(), 2);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;

  // Not there yet (an Image draws nothing for a picture without a size), and nothing changes.
  EXPECT_FALSE(graphics.LoadArrived());

  // Come: loaded at the next call, with its size and pixels.
  assets.Put("Later/a.webp");
  onTheirWay.erase("Later/a.webp");
  EXPECT_TRUE(graphics.LoadArrived());
  EXPECT_EQ(graphics.awaitedPictures(), 1);
  EXPECT_GT(graphics.TextureSize(a).x, 0);
  drawer.Invalidate();
  drawer.Draw(target.renderer.get(), Quad(a), graphics);
  EXPECT_NE(target.Pixel(32, 32), kClear);
  EXPECT_FALSE(graphics.LoadArrived());

  // Given up on by the page and not there: a warning, once, and it keeps no size (nothing drawn).
  onTheirWay.clear();
  EXPECT_TRUE(graphics.LoadArrived());
  EXPECT_EQ(graphics.awaitedPictures(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(graphics.TextureSize(never).x, 0);
  EXPECT_FALSE(graphics.LoadArrived());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

  // A picture not on its way and missing is refused at once, as before.
  EXPECT_EQ(graphics.LoadTexture("Later/missing.webp"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(AwaitedPictures, ManyComingAtOnceLoadAFewAFrame) {
  Target target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  CapturedLog log;
  Assets assets;
  bool coming = true;
  platform::SdlGraphics graphics(target.renderer.get(), assets.dir.path(), log.log);
  graphics.SetPicturesOnTheirWay([&](const std::string&) { return coming; });
  const int n = 3 * platform::SdlGraphics::kArrivalsPerCall - 1;
  for (int i = 0; i < n; ++i) ASSERT_NE(graphics.LoadTexture("Later/" + std::to_string(i) + ".webp"), 0);
  for (int i = 0; i < n; ++i) assets.Put("Later/" + std::to_string(i) + ".webp");
  coming = false;
  std::vector<int> left;
  while (graphics.LoadArrived()) left.push_back(graphics.awaitedPictures());
  const int k = platform::SdlGraphics::kArrivalsPerCall;
  EXPECT_EQ(left, (std::vector<int>{n - k, n - 2 * k, 0}));
  EXPECT_TRUE(log.lines.empty());
}

// With a target that keeps its picture, a frame like the one shown draws and presents nothing; a changed
// frame, or one after Invalidate, is drawn again.
TEST(AwaitedPictures, AKeptPictureIsNotDrawnAgainForTheSameFrame) {
  Target target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  CapturedLog log;
  platform::SdlGraphics graphics(target.renderer.get(), CQ_ASSETS_DIR, log.log);
  platform::WindowPresenter presenter;
  presenter.SetSoftware(false);  // as a GPU canvas: the whole frame at every draw
  presenter.SetKeepsPicture(true);
  engine::DrawList red = Quad(0), blue = Quad(0);
  for (engine::Vertex& v : red.vertices) v.color = engine::Color::Rgb(0xff0000);
  for (engine::Vertex& v : blue.vertices) v.color = engine::Color::Rgb(0x0000ff);
  auto present = [&](const engine::DrawList& list) {
    return presenter.Present(nullptr, target.renderer.get(), list, graphics, log.log);
  };
  EXPECT_TRUE(present(red));
  SDL_FillRect(target.surface.get(), nullptr, 0x00ff00);  // marks the pixels: a drawn frame covers the mark
  EXPECT_FALSE(present(red));
  EXPECT_FALSE(present(red));
  EXPECT_EQ(target.Pixel(32, 32), 0x00ff00u);
  EXPECT_TRUE(present(blue));
  EXPECT_EQ(target.Pixel(32, 32), 0x0000ffu);
  SDL_FillRect(target.surface.get(), nullptr, 0x00ff00);
  presenter.Invalidate();
  EXPECT_TRUE(present(blue));
  EXPECT_EQ(target.Pixel(0, 0), kClear);

  // Without a kept picture every GPU frame is drawn and presented.
  platform::WindowPresenter plain;
  plain.SetSoftware(false);
  EXPECT_TRUE(plain.Present(nullptr, target.renderer.get(), red, graphics, log.log));
  EXPECT_TRUE(plain.Present(nullptr, target.renderer.get(), red, graphics, log.log));
}

}  // namespace
