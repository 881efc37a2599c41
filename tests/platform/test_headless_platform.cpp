// The headless platform: screenshots of hand-made draw lists drawn with SDL's
// software renderer (colours, clipping, blending, textures), pictures loaded
// from the assets folder, and the silent sound device.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "platform_test_support.h"

namespace {

using cqplatformtest::AddQuad;
using cqplatformtest::CapturedLog;
using cqplatformtest::Close;
using cqplatformtest::Picture;
using cqplatformtest::TempDir;
using engine::Color;
using engine::LogLevel;

// The result is null when the platform can't be made, so tests check it before use. The log goes
// in by reference, and each test declares it before the platform so that it is destroyed after it.
std::unique_ptr<platform::Platform> Headless(engine::Log& log, int w, int h, std::string assets = CQ_ASSETS_DIR) {
  platform::PlatformConfig config;
  config.width = w;
  config.height = h;
  config.assetsPath = std::move(assets);
  return platform::CreateHeadlessPlatform(config, log);
}

// A w x h picture: left half red, right half green, the bottom row half-transparent blue.
bool WriteTestPng(const std::string& path, int w, int h) {
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which the
  // writes through p[0] to p[3] rely on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The pitch is the length of a row in bytes and may be more than w * 4, so rows are stepped
      // by it and not by the width.
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      // The bottom row is tested first, so it is blue over its full width and the two halves apply
      // only to the rows above.
      if (y == h - 1) {
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
      } else if (x < w / 2) {
        p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
      } else {
        p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
      }
    }
  // The result is kept until the surface is freed, so the surface is released whether or not the
  // file could be written.
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

TEST(HeadlessPlatform, NeedsNoSdlSubsystemAndReportsItsSize) {
  CapturedLog log;
  auto p = Headless(log.log, 320, 480);
  ASSERT_TRUE(p) << log.All();
  EXPECT_TRUE(p->headless());
  EXPECT_EQ(p->screenSize(), (engine::Vec2{320, 480}));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "no video, audio or events subsystem for headless runs";
  TempDir data;
  // The engine keeps its data in this folder, which is declared first so that it is removed only
  // after the engine is gone.
  engine::EngineConfig ec;
  ec.dataPath = data.path();
  engine::Engine engine(ec);
  EXPECT_TRUE(p->PollEvents(engine));  // drains nothing
  EXPECT_TRUE(p->PollEvents(engine));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.All();
}

// A width of zero and a negative height are each answered with null and one logged error.
TEST(HeadlessPlatform, RefusesImpossibleSizes) {
  CapturedLog log;
  EXPECT_FALSE(Headless(log.log, 0, 480));
  EXPECT_FALSE(Headless(log.log, 320, -1));
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.All();
}

TEST(HeadlessPlatform, ScreenshotOfARedQuadOnBlue) {
  CapturedLog log;
  TempDir dir;
  auto p = Headless(log.log, 200, 100);
  ASSERT_TRUE(p);
  engine::DrawList list;
  list.clearColor = Color::Rgb(0x0000ff);
  // The quad covers x 50 to 149 and y 20 to 79. The probes inside sit one pixel in from two
  // corners, so the test doesn't hang on how an edge is rounded. Those outside lie to the upper
  // left, to the right and below.
  AddQuad(list, 50, 20, 150, 80, Color::Rgb(0xff0000));
  const std::string png = dir / "quad.png";
  ASSERT_TRUE(p->Screenshot(list, png)) << log.All();

  Picture pic(png);
  ASSERT_TRUE(pic.ok()) << IMG_GetError();
  EXPECT_EQ(pic.width(), 200);
  EXPECT_EQ(pic.height(), 100);
  EXPECT_TRUE(Close(pic.At(100, 50), 255, 0, 0)) << pic.At(100, 50);
  EXPECT_TRUE(Close(pic.At(51, 21), 255, 0, 0)) << pic.At(51, 21);
  EXPECT_TRUE(Close(pic.At(148, 78), 255, 0, 0)) << pic.At(148, 78);
  EXPECT_TRUE(Close(pic.At(10, 10), 0, 0, 255)) << pic.At(10, 10);
  EXPECT_TRUE(Close(pic.At(160, 50), 0, 0, 255)) << pic.At(160, 50);
  EXPECT_TRUE(Close(pic.At(100, 90), 0, 0, 255)) << pic.At(100, 90);
  EXPECT_EQ(pic.At(10, 10).a, 255) << "screenshots are opaque";
}

TEST(HeadlessPlatform, ClipRectanglesCutQuadsAndBlendingFollowsAlpha) {
  CapturedLog log;
  TempDir dir;
  auto p = Headless(log.log, 200, 100);
  ASSERT_TRUE(p);
  engine::DrawList list;
  list.clearColor = Color::Rgb(0x000000);
  list.clips.push_back({20, 10, 60, 30});  // x 20..79, y 10..39
  list.clips.push_back({0, 0, 0, 0});      // empty: draws nothing
  // The last argument is the index of a clip. This quad and the red one cover the whole picture,
  // so only their clips decide what is seen. Red must show nowhere, as its clip is empty.
  AddQuad(list, 0, 0, 200, 100, Color::Rgb(0x00ff00), 0, 0);
  AddQuad(list, 0, 0, 200, 100, Color::Rgb(0xff0000), 0, 1);
  // Half-transparent white over black gives about 255 * 0.5 = 128 in each channel, checked below
  // with a tolerance of 4. The quad begins at 100, 50, clear of the points that test the clip.
  AddQuad(list, 100, 50, 200, 100, Color{1, 1, 1, 0.5f});  // half-transparent white, unclipped
  const std::string png = dir / "clip.png";
  ASSERT_TRUE(p->Screenshot(list, png)) << log.All();

  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(Close(pic.At(50, 25), 0, 255, 0)) << pic.At(50, 25);
  EXPECT_TRUE(Close(pic.At(20, 10), 0, 255, 0)) << pic.At(20, 10);
  // The clip starts at 20, 10 and is 60 by 30, so 79, 39 is its last pixel and x 80 or y 40 is
  // already outside. The checks after this one probe both sides of that limit.
  EXPECT_TRUE(Close(pic.At(79, 39), 0, 255, 0)) << pic.At(79, 39);
  EXPECT_TRUE(Close(pic.At(19, 25), 0, 0, 0)) << pic.At(19, 25);
  EXPECT_TRUE(Close(pic.At(80, 25), 0, 0, 0)) << pic.At(80, 25);
  EXPECT_TRUE(Close(pic.At(50, 40), 0, 0, 0)) << pic.At(50, 40);
  EXPECT_TRUE(Close(pic.At(5, 5), 0, 0, 0)) << "the empty clip hides everything: " << pic.At(5, 5);
  EXPECT_TRUE(Close(pic.At(150, 75), 128, 128, 128, 4)) << pic.At(150, 75);
}

TEST(HeadlessPlatform, DrawsAPictureLoadedFromTheAssetsFolder) {
  CapturedLog log;
  TempDir assets;
  std::filesystem::create_directories(assets / "Pictures");
  ASSERT_TRUE(WriteTestPng(assets / "Pictures/test.png", 8, 8)) << IMG_GetError();
  auto p = Headless(log.log, 100, 100, assets.path());
  ASSERT_TRUE(p);
  engine::Graphics& g = p->graphics();
  const engine::TextureId tex = g.LoadTexture("Pictures/test.png");
  ASSERT_NE(tex, 0) << log.All();
  EXPECT_EQ(g.LoadTexture("Pictures/test.png"), tex) << "loaded once";
  EXPECT_EQ(g.TextureSize(tex), (engine::Vec2{8, 8}));

  engine::DrawList list;
  list.clearColor = Color::Rgb(0x000000);
  // The 7 opaque rows, stretched over 0..80 x 0..70; then the same tinted half grey.
  AddQuad(list, 0, 0, 80, 70, Color{1, 1, 1, 1}, tex, -1, {0, 0}, {1, 7.0f / 8});
  // Half of the picture's height is its upper 4 rows, which are opaque. The grey multiplies the
  // texture, so full red, 255, becomes about 128.
  AddQuad(list, 0, 80, 80, 100, Color{0.5f, 0.5f, 0.5f, 1}, tex, -1, {0, 0}, {1, 0.5f});
  const std::string png = assets / "tex.png";
  ASSERT_TRUE(p->Screenshot(list, png)) << log.All();

  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  // Each of the 8 texels is 10 pixels wide here, so x 15 falls in column 1, the red half, and x 65
  // in column 6, the green half.
  EXPECT_TRUE(Close(pic.At(15, 35), 255, 0, 0)) << pic.At(15, 35);
  EXPECT_TRUE(Close(pic.At(65, 35), 0, 255, 0)) << pic.At(65, 35);
  EXPECT_TRUE(Close(pic.At(15, 90), 128, 0, 0, 4)) << "vertex colour tints the texture: " << pic.At(15, 90);
  EXPECT_TRUE(Close(pic.At(90, 35), 0, 0, 0)) << pic.At(90, 35);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.All();
}

TEST(HeadlessPlatform, LoadsJpegPicturesToo) {
  CapturedLog log;
  TempDir assets;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  // A single flat colour keeps JPEG's losses small, and the check at the end still allows a
  // difference of 8 per channel.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 40, 255));
  ASSERT_EQ(IMG_SaveJPG(s, (assets / "dish.jpg").c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  auto p = Headless(log.log, 20, 20, assets.path());
  ASSERT_TRUE(p);
  const engine::TextureId tex = p->graphics().LoadTexture("dish.jpg");
  ASSERT_NE(tex, 0) << log.All();
  EXPECT_EQ(p->graphics().TextureSize(tex), (engine::Vec2{16, 16}));
  engine::DrawList list;
  AddQuad(list, 0, 0, 20, 20, Color{1, 1, 1, 1}, tex);
  ASSERT_TRUE(p->Screenshot(list, assets / "jpg.png"));
  Picture pic(assets / "jpg.png");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(Close(pic.At(10, 10), 200, 30, 40, 8)) << pic.At(10, 10);
}

TEST(HeadlessPlatform, TextureAlphaBlendsOverTheBackground) {
  CapturedLog log;
  TempDir assets;
  ASSERT_TRUE(WriteTestPng(assets / "t.png", 4, 4));
  auto p = Headless(log.log, 40, 40, assets.path());
  ASSERT_TRUE(p);
  const engine::TextureId tex = p->graphics().LoadTexture("t.png");
  ASSERT_NE(tex, 0);
  engine::DrawList list;
  list.clearColor = Color::Rgb(0xffffff);
  // Only the bottom row of the picture (whole texels: SDL's software renderer
  // rounds its source rectangle to texels): blue at alpha 128.
  AddQuad(list, 0, 0, 40, 40, Color{1, 1, 1, 1}, tex, -1, {0, 3.0f / 4}, {1, 1});
  const std::string png = assets / "blend.png";
  ASSERT_TRUE(p->Screenshot(list, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  // Blue at alpha 128 covers about half of the white: red and green drop to 255 * (1 - 128 / 255)
  // = 127, while blue stays at 255 because both layers have it in full.
  EXPECT_TRUE(Close(pic.At(20, 20), 127, 127, 255, 4)) << pic.At(20, 20);
}

TEST(HeadlessPlatform, RefusesPathsOutsideTheAssetsAndMissingPictures) {
  CapturedLog log;
  TempDir assets;
  ASSERT_TRUE(WriteTestPng(assets / "x.png", 4, 4));
  std::filesystem::create_directories(assets / "inner");
  // The assets folder is the inner one, so x.png exists but lies one level above it. The first two
  // requests name a file that is really there and must still get nothing.
  auto p = Headless(log.log, 40, 40, assets / "inner");
  ASSERT_TRUE(p);
  engine::Graphics& g = p->graphics();
  EXPECT_EQ(g.LoadTexture("../x.png"), 0);
  EXPECT_TRUE(log.Any(LogLevel::Warning, "refused")) << log.All();
  EXPECT_EQ(g.LoadTexture((assets / "x.png")), 0) << "absolute paths are refused too";
  EXPECT_EQ(g.LoadTexture("./x.png"), 0);
  EXPECT_EQ(g.LoadTexture(""), 0);
  // Four requests, four warnings: the parent folder, the absolute path, the leading dot and the
  // empty name.
  const int warnings = log.Count(LogLevel::Warning);
  EXPECT_EQ(warnings, 4) << log.All();
  EXPECT_EQ(g.LoadTexture("missing.png"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), warnings + 1) << log.All();
  // The failure is remembered, so a picture asked for again and again doesn't fill the log.
  EXPECT_EQ(g.LoadTexture("missing.png"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), warnings + 1) << "one warning per picture";
  // Zero is what a failed load returns, so its size must be answered too. It gets an empty size,
  // as does an id that was never given out.
  EXPECT_EQ(g.TextureSize(0), (engine::Vec2{0, 0}));
  EXPECT_EQ(g.TextureSize(12345), (engine::Vec2{0, 0}));
}

TEST(HeadlessPlatform, SkipsBrokenCommandsAndDrawsUnknownTexturesAsColour) {
  CapturedLog log;
  TempDir dir;
  auto p = Headless(log.log, 60, 20);
  ASSERT_TRUE(p);
  engine::DrawList list;
  list.clearColor = Color::Rgb(0x000000);
  AddQuad(list, 0, 0, 20, 20, Color::Rgb(0xff0000), 777);  // no such texture: plain colour
  AddQuad(list, 40, 0, 60, 20, Color::Rgb(0x00ff00), 0, 5);  // no such clip: unclipped
  // A command holds a texture, a clip, its first index and its number of indices. The two quads
  // above fill indices 0 to 11, so a start at 1000 lies far beyond the end.
  list.commands.push_back({0, -1, 1000, 6});               // indices out of range
  list.commands.push_back({0, -1, 0, 2});                   // not a whole triangle
  list.indices.push_back(99);                               // a vertex that doesn't exist
  list.indices.push_back(0);
  list.indices.push_back(1);
  // Starts at index 12, right after the quads, and so reads the 99, 0 and 1 just added. The range
  // is valid and only the vertex 99 is not, which needs a check of its own.
  list.commands.push_back({0, -1, 12, 3});
  const std::string png = dir / "broken.png";
  ASSERT_TRUE(p->Screenshot(list, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(Close(pic.At(10, 10), 255, 0, 0)) << pic.At(10, 10);
  EXPECT_TRUE(Close(pic.At(50, 10), 0, 255, 0)) << pic.At(50, 10);
  // The gap between the two quads stays black, so none of the broken commands drew there, while
  // the quads themselves came out whole.
  EXPECT_TRUE(Close(pic.At(30, 10), 0, 0, 0)) << pic.At(30, 10);
  // Several faults in one frame share a single warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.All();
  // A second frame with the same faults stays quiet.
  ASSERT_TRUE(p->Screenshot(list, png));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.All();
}

TEST(HeadlessPlatform, AScreenshotThatCannotBeWrittenIsAnError) {
  CapturedLog log;
  auto p = Headless(log.log, 20, 20);
  ASSERT_TRUE(p);
  engine::DrawList list;
  // An empty draw list is enough, because the failure lies in writing the file. The error has to
  // name the path.
  EXPECT_FALSE(p->Screenshot(list, "/nonexistent-folder/x/shot.png"));
  EXPECT_TRUE(log.Any(LogLevel::Error, "/nonexistent-folder/x/shot.png")) << log.All();
}

TEST(HeadlessPlatform, CanBeMadeAgainAndAgain) {
  TempDir dir;
  // Each round destroys its platform before the next is made, so a font or texture that outlived
  // its renderer would show up in the second round. The log is new each time, so a warning is tied
  // to its round.
  for (int i = 0; i < 3; ++i) {
    CapturedLog log;
    auto p = Headless(log.log, 64, 64);
    ASSERT_TRUE(p);
    engine::Font& f = p->graphics().GetFont({"default", 20, false, false});
    // A letter beyond ASCII must have a visible glyph in the default font.
    EXPECT_TRUE(f.GetGlyph(U'ş').visible);
    engine::DrawList list;
    const engine::Glyph& g = f.GetGlyph(U'A');
    // The quad takes the glyph's own size and its part of the atlas, so text is drawn the same way
    // as any other textured quad.
    AddQuad(list, 10, 10, 10 + g.x1 - g.x0, 10 + g.y1 - g.y0, Color{1, 1, 1, 1}, f.atlas(), -1, g.uv0, g.uv1);
    ASSERT_TRUE(p->Screenshot(list, dir / "again.png"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.All();
  }
}

TEST(HeadlessPlatform, SoundIsSilentButClipsKnowTheirLength) {
  CapturedLog log;
  auto p = Headless(log.log, 20, 20);
  ASSERT_TRUE(p);
  engine::AudioDevice& a = p->audio();
  const engine::ClipId click = a.LoadClip("Sounds/click.ogg");
  ASSERT_NE(click, 0) << log.All();
  EXPECT_EQ(a.LoadClip("Sounds/click.ogg"), click);
  EXPECT_NEAR(a.ClipLength(click), 0.060f, 0.002f);
  const engine::ClipId pass = a.LoadClip("Sounds/pass.ogg");
  EXPECT_NEAR(a.ClipLength(pass), 0.600f, 0.002f);
  // Zero means that no voice was started. Voice 1 below was therefore never given out, and asking
  // for it, setting its gain or stopping it must do nothing.
  EXPECT_EQ(a.Play(click, 1, 1, false), 0);
  EXPECT_EQ(a.Play(click, 1, 1.5f, true), 0);
  EXPECT_FALSE(a.IsPlaying(1));
  a.SetGain(1, 0.5f);
  a.Stop(1);
  EXPECT_EQ(a.LoadClip("../Sounds/click.wav"), 0);
  EXPECT_EQ(a.LoadClip("Sounds/none.wav"), 0);
  EXPECT_EQ(a.LoadClip("Sounds/none.wav"), 0);  // asked again (each play asks): reported once
  EXPECT_EQ(a.ClipLength(0), 0);
  EXPECT_EQ(a.ClipLength(99), 0);
  // One warning is for the path that leaves the folder and one for the missing sound, whose second
  // request adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.All();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
