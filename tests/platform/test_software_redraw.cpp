// Drawing on SDL's software renderer: the draw list's rectangles become fills
// and plain copies, the rest stays triangles; the target keeps the last frame,
// so only the areas where pieces changed are drawn again. Whatever the frame,
// that must give the pixels of a whole redraw: checked frame by frame through
// the game's screens and their animations, and on small hand-made lists.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "platform/changed_areas.h"
#include "platform/frame_pieces.h"
#include "platform/platform_test_support.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_renderer.h"
#include "records/starting_records.h"
#include "support/engine_fixture.h"

namespace {

using cqplatformtest::AddQuad;
using engine::Color;
using platform::FramePieces;
using platform::Piece;

// A software renderer on an off-screen surface, as the headless platform has.
struct SoftwareTarget {
  SoftwareTarget(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> out(static_cast<size_t>(surface->w * surface->h));
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&out[static_cast<size_t>(y * surface->w)], static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                  static_cast<size_t>(surface->w) * 4);
    return out;
  }
  platform::sdl::SurfacePtr surface;
  platform::sdl::RendererPtr renderer;  // after surface: goes first
};

long CountDifferent(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  long n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// The game's whole scene drawn frame by frame on the software renderer.
class SoftwareRedrawOfTheGame : public cqtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    graphics = std::make_unique<platform::SdlGraphics>(target.renderer.get(), CQ_ASSETS_DIR, engine->log());
    engine->SetGraphics(graphics.get());
    engine->network().Force(true);
    engine->scene().screenSize = {kW, kH};
    records::LoadStartingRecords(engine->resources(), engine->log(), context.gameRecords);
    StartWith([this](engine::Scene& s) { app::BuildGameScene(s, context); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine->SetGraphics(nullptr);
  }
  // One frame drawn in place, then drawn whole on the same target: both must show the same pixels.
  void FrameAndCompare(const std::string& when) {
    Frames(1);
    engine->scene().Draw(list);
    drawer.Draw(target.renderer.get(), list, *graphics);
    const long long redrawn = drawer.redrawnPixels();
    partial += redrawn > 0 && redrawn < static_cast<long long>(kW * kH);
    unchanged += redrawn == 0;
    const std::vector<Uint32> inPlace = target.Pixels();
    drawer.Invalidate();
    drawer.Draw(target.renderer.get(), list, *graphics);
    ASSERT_EQ(drawer.redrawnPixels(), static_cast<long long>(kW * kH));
    const long different = CountDifferent(inPlace, target.Pixels());
    EXPECT_EQ(different, 0) << when << ": " << different << " pixels differ from a whole redraw";
    ++frames;
  }
  void Play(int n, const std::string& when) {
    for (int i = 0; i < n && !HasFailure(); ++i) FrameAndCompare(when + " +" + std::to_string(i));
  }
  void Tap(const std::string& name) {
    const auto found = engine->scene().FindAll(name);
    ASSERT_EQ(found.size(), 1u) << name;
    engine->QueueTapOn(*found.front());
    FrameAndCompare("tap " + name);
  }

  static constexpr int kW = 540, kH = 960;
  SoftwareTarget target{kW, kH};
  std::unique_ptr<platform::SdlGraphics> graphics;
  app::GameContext context;
  engine::DrawList list;
  platform::DrawListRenderer drawer;
  int frames = 0, partial = 0, unchanged = 0;
};

TEST_F(SoftwareRedrawOfTheGame, EveryFrameDrawnInPlaceIsTheWholeRedraw) {
  // The intro and the tutorial opening over it, its pages sliding in their clipped window, then the
  // start screen's title waving and its plate breathing; the main screen, a cuisine, a question and its
  // answers with their marks and the result pop-up.
  Play(90, "intro");
  Tap("Tutorial/Button_Next");
  Play(25, "tutorial page");
  Tap("Tutorial/Button_Skip");
  Play(30, "start screen");
  Tap("Button_Play");
  Play(15, "main screen");
  Tap("Category_BASIC");
  Play(10, "cuisine screen");
  Tap("CategoryMenu_BASIC/Question_0");
  Play(10, "question");
  for (int k = 0; k < 6 && !HasFailure(); ++k) {
    Tap("Options/Option" + std::to_string(k));
    Play(8, "after option " + std::to_string(k));
  }
  Play(30, "result");
  EXPECT_GT(partial, 30) << "frames redrawn only in part, of " << frames;
  EXPECT_GT(unchanged, 10) << "frames with nothing to redraw, of " << frames;
}

// ---------------------------------------------------------------- hand-made lists

class Pieces : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.renderer);
    texture.reset(SDL_CreateTexture(target.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 32));
    ASSERT_TRUE(texture);
  }
  FramePieces Build(const engine::DrawList& list) {
    FramePieces f;
    f.Build(list, 200, 100, [this](engine::TextureId id) { return id == 1 ? texture.get() : nullptr; });
    return f;
  }
  SoftwareTarget target{200, 100};
  platform::sdl::TexturePtr texture;
};

TEST_F(Pieces, RectanglesBecomeFillsAndCopiesOnTheTrianglesPixels) {
  engine::DrawList list;
  AddQuad(list, 10.5f, 20.25f, 60.75f, 40.0f, Color::Rgb(0xff0000));           // opaque: a fill
  AddQuad(list, 0, 0, 32, 16, Color{1, 1, 1, 0.5f}, 1, -1, {0, 0}, {0.5f, 0.5f});  // whole texels: a copy
  AddQuad(list, 5, 5, 50, 50, Color{0, 0, 1, 0.5f});                               // translucent colour: triangles
  AddQuad(list, 0, 0, 10, 10, Color{1, 1, 1, 1}, 1, -1, {0, 0}, {0.3f, 0.3f});     // texels cut: triangles
  const FramePieces f = Build(list);
  ASSERT_EQ(f.pieces.size(), 4u);
  EXPECT_EQ(f.pieces[0].kind, Piece::Kind::Fill);
  const SDL_Rect covered{10, 20, 50, 20};  // [floor(x0), floor(x1)) x [floor(y0), floor(y1)), as SDL's triangles
  EXPECT_TRUE(SDL_RectEquals(&f.pieces[0].dst, &covered));
  EXPECT_EQ(f.pieces[1].kind, Piece::Kind::Copy);
  const SDL_Rect src{0, 0, 32, 16};
  EXPECT_TRUE(SDL_RectEquals(&f.pieces[1].src, &src));
  EXPECT_EQ(f.pieces[1].color.a, 128);
  EXPECT_EQ(f.pieces[2].kind, Piece::Kind::Triangles);
  EXPECT_EQ(f.pieces[3].kind, Piece::Kind::Triangles);
  EXPECT_EQ(f.pieces[3].texture, texture.get());
}

TEST_F(Pieces, TurnedAndMirroredQuadsStayTriangles) {
  engine::DrawList list;
  // Turned a little: no two corners share an x.
  const engine::Vertex turned[4] = {{{10, 50}, Color::Rgb(0xffffff), {0, 1}},
                                    {{50, 52}, Color::Rgb(0xffffff), {1, 1}},
                                    {{52, 12}, Color::Rgb(0xffffff), {1, 0}},
                                    {{12, 10}, Color::Rgb(0xffffff), {0, 0}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(0, -1, turned, 4, kIdx, 6);
  AddQuad(list, 0, 0, 32, 32, Color{1, 1, 1, 1}, 1, -1, {1, 0}, {0, 1});  // mirrored texels
  AddQuad(list, 0, 0, 32, 32, Color{1, 1, 1, 1}, 1);                      // then a plain copy
  const FramePieces f = Build(list);
  ASSERT_EQ(f.pieces.size(), 3u);
  EXPECT_EQ(f.pieces[0].kind, Piece::Kind::Triangles);
  EXPECT_EQ(f.pieces[1].kind, Piece::Kind::Triangles);
  EXPECT_EQ(f.pieces[2].kind, Piece::Kind::Copy) << "the order of the list is kept";
}

TEST_F(Pieces, ChangedAreasCoverWhatChanged) {
  engine::DrawList a;
  a.clearColor = Color::Rgb(0x000000);
  AddQuad(a, 0, 0, 200, 100, Color::Rgb(0x202020));
  AddQuad(a, 100, 10, 180, 90, Color{1, 1, 1, 1}, 1);  // a scaled picture
  AddQuad(a, 10, 10, 20, 20, Color::Rgb(0xff0000));
  engine::DrawList b = a;
  std::vector<SDL_Rect> areas;
  ASSERT_TRUE(platform::ChangedAreas(Build(a), Build(b), areas));
  EXPECT_TRUE(areas.empty()) << "the same list changes nothing";

  // The red square moves right by 5: its old and its new place.
  for (int i = 8; i < 12; ++i) b.vertices[static_cast<size_t>(i)].position.x += 5;
  ASSERT_TRUE(platform::ChangedAreas(Build(a), Build(b), areas));
  ASSERT_EQ(areas.size(), 1u);
  const SDL_Rect moved{10, 10, 15, 10};
  EXPECT_TRUE(SDL_RectEquals(&areas[0], &moved)) << areas[0].x << "," << areas[0].y << " " << areas[0].w << "x" << areas[0].h;

  // A square more at the end, far away: a second area.
  AddQuad(b, 150, 80, 160, 90, Color::Rgb(0x00ff00));
  ASSERT_TRUE(platform::ChangedAreas(Build(a), Build(b), areas));
  EXPECT_EQ(areas.size(), 2u);

  // Another clear colour, another size, or most of the screen changed: everything.
  b = a;
  b.clearColor = Color::Rgb(0x010101);
  EXPECT_FALSE(platform::ChangedAreas(Build(a), Build(b), areas));
  FramePieces bigger = Build(a);
  bigger.width = 201;
  EXPECT_FALSE(platform::ChangedAreas(Build(a), bigger, areas));
  b = a;
  b.vertices[0].color = Color::Rgb(0x303030);
  for (int i = 0; i < 4; ++i) b.vertices[static_cast<size_t>(i)].color = Color::Rgb(0x303030);
  EXPECT_FALSE(platform::ChangedAreas(Build(a), Build(b), areas));
}

// A scaled picture that a changed area cuts into shows the pixels it shows when drawn whole.
// One picture of the assets drawn on a software target of w x h, over a ground of one colour.
struct PictureOnTarget {
  PictureOnTarget(int w, int h, const char* picture, Color ground)
      : target(w, h), graphics(target.renderer.get(), CQ_ASSETS_DIR, log.log), texture(graphics.LoadTexture(picture)) {
    AddQuad(list, 0, 0, static_cast<float>(w), static_cast<float>(h), ground);
  }
  SoftwareTarget target;
  cqplatformtest::CapturedLog log;
  platform::SdlGraphics graphics;
  engine::TextureId texture;
  platform::DrawListRenderer drawer;
  engine::DrawList list;
};

TEST(SoftwareRedraw, AScaledPictureCutByAChangeLooksAsWhenDrawnWhole) {
  PictureOnTarget on(200, 160, "Pictures/plate.png", Color::Rgb(0xfff3e0));
  ASSERT_NE(on.texture, 0) << on.log.All();
  SoftwareTarget& target = on.target;
  platform::SdlGraphics& graphics = on.graphics;
  platform::DrawListRenderer& drawer = on.drawer;
  engine::DrawList& list = on.list;
  const engine::TextureId plate = on.texture;
  AddQuad(list, 13.3f, 7.6f, 187.1f, 151.4f, Color{1, 0.9f, 0.8f, 0.9f}, plate);
  AddQuad(list, 60, 60, 70, 70, Color{0.2f, 0.4f, 0.6f, 1});
  drawer.Draw(target.renderer.get(), list, graphics);
  for (int step = 1; step <= 20; ++step) {
    for (int i = 8; i < 12; ++i) list.vertices[static_cast<size_t>(i)].position.x += 3.5f;  // the square moves over it
    drawer.Draw(target.renderer.get(), list, graphics);
    EXPECT_GT(drawer.redrawnPixels(), 0);
    EXPECT_LT(drawer.redrawnPixels(), 200 * 160) << "only around the square";
    const std::vector<Uint32> inPlace = target.Pixels();
    drawer.Invalidate();
    drawer.Draw(target.renderer.get(), list, graphics);
    EXPECT_EQ(CountDifferent(inPlace, target.Pixels()), 0) << "step " << step;
  }
}

}  // namespace

namespace {

// Whether a pixel of the target is neither the ground (white) nor the quad's colour (black): an edge
// pixel that the quad covers in part.
bool InBetween(Uint32 p) {
  const Uint32 g = (p >> 8) & 255;
  return g > 16 && g < 239;
}

// A sheared picture (a swinging title letter) is drawn with smooth edges on the software renderer: its
// slanted edges take in-between shades, as a GPU's filtering gives, where nearest texels would give
// stairs of whole pixels; and it still looks the same when a change elsewhere redraws part of it.
TEST(SoftwareRedraw, SlantedPicturesHaveSmoothEdges) {
  PictureOnTarget on(120, 120, "UI/circle.png", Color::Rgb(0xffffff));
  ASSERT_NE(on.texture, 0) << on.log.All();
  // The middle of the disc (opaque), black, on a parallelogram whose left and right edges lean.
  const engine::Vertex v[4] = {{{20, 10}, Color{0, 0, 0, 1}, {0.4f, 0.4f}},
                               {{70, 10}, Color{0, 0, 0, 1}, {0.6f, 0.4f}},
                               {{100, 110}, Color{0, 0, 0, 1}, {0.6f, 0.6f}},
                               {{50, 110}, Color{0, 0, 0, 1}, {0.4f, 0.6f}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  on.list.AddTriangles(on.texture, -1, v, 4, kIdx, 6);
  AddQuad(on.list, 2, 60, 8, 66, Color{0.2f, 0.4f, 0.6f, 1});
  on.drawer.Draw(on.target.renderer.get(), on.list, on.graphics);
  const std::vector<Uint32> whole = on.target.Pixels();
  // The rows between top and bottom cross both slanted edges (each leaning 0.3 pixels a row): with two
  // by two samples a pixel, most crossings take an in-between shade.
  int between = 0;
  for (int y = 12; y < 108; ++y)
    for (int x = 0; x < 120; ++x) between += InBetween(whole[static_cast<size_t>(y * 120 + x)]);
  EXPECT_GE(between, 96) << "of 192 crossings of the slanted edges";
  for (int i = 8; i < 12; ++i) on.list.vertices[static_cast<size_t>(i)].position.x += 30;  // the square moves into it
  on.drawer.Draw(on.target.renderer.get(), on.list, on.graphics);
  EXPECT_LT(on.drawer.redrawnPixels(), 120 * 120);
  const std::vector<Uint32> inPlace = on.target.Pixels();
  on.drawer.Invalidate();
  on.drawer.Draw(on.target.renderer.get(), on.list, on.graphics);
  EXPECT_EQ(CountDifferent(inPlace, on.target.Pixels()), 0);
}

}  // namespace

namespace {

// A large slanted picture that the screen's edge cuts (the turning prize wheel on a full-size screen) is
// drawn where it lies: black well inside its edges, the ground well outside them. (Smoothed through a
// picture of twice its size, such a run came out displaced; it is drawn as it is.)
TEST(SoftwareRedraw, ASlantedPictureCutByTheScreensEdgeIsDrawnWhereItLies) {
  PictureOnTarget on(1200, 1200, "UI/circle.png", Color::Rgb(0xffffff));
  ASSERT_NE(on.texture, 0) << on.log.All();
  // From beyond the left edge to the right, leaning one pixel right every three rows going down.
  const engine::Vertex v[4] = {{{-450, 60}, Color{0, 0, 0, 1}, {0.4f, 0.4f}},
                               {{750, 60}, Color{0, 0, 0, 1}, {0.6f, 0.4f}},
                               {{1110, 1140}, Color{0, 0, 0, 1}, {0.6f, 0.6f}},
                               {{-90, 1140}, Color{0, 0, 0, 1}, {0.4f, 0.6f}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  on.list.AddTriangles(on.texture, -1, v, 4, kIdx, 6);
  on.drawer.Draw(on.target.renderer.get(), on.list, on.graphics);
  const std::vector<Uint32> pixels = on.target.Pixels();
  struct Point {
    int x, y;
    bool inside;
  };
  const Point points[] = {{15, 120, true},   {600, 120, true},  {690, 120, true},   {900, 120, false},
                          {300, 600, true},  {870, 600, true},  {990, 600, false},  {180, 1080, true},
                          {1020, 1080, true}, {1185, 1080, false}, {600, 15, false}, {600, 1185, false}};
  for (const Point& p : points) {
    const Uint32 g = (pixels[static_cast<size_t>(p.y * 1200 + p.x)] >> 8) & 255;
    EXPECT_EQ(g, p.inside ? 0u : 255u) << "at " << p.x << "," << p.y;
  }
}

}  // namespace

namespace {

// A letter of the game's font, sheared as the swinging title shears it, is sampled smoothly: nearly every
// column across its slanted top edge has a pixel the edge covers in part (nearest texels give whole-pixel
// stairs), it keeps its ink (a shear keeps area), and a partial redraw gives the same pixels.
TEST(SoftwareRedraw, ASwingingLetterIsSampledSmoothly) {
  SoftwareTarget target(240, 240);
  ASSERT_TRUE(target.renderer);
  cqplatformtest::CapturedLog log;
  platform::SdlGraphics graphics(target.renderer.get(), CQ_ASSETS_DIR, log.log);
  engine::FontRequest request;
  request.pixelSize = 120;
  request.bold = true;
  engine::Font& font = graphics.GetFont(request);
  const engine::Glyph g = font.GetGlyph(U'I');
  ASSERT_TRUE(g.visible);
  const float w = g.x1 - g.x0, h = g.y1 - g.y0;
  const auto draw = [&](float shear) {
    engine::DrawList list;
    AddQuad(list, 0, 0, 240, 240, Color::Rgb(0xffffff));
    // The letter's quad, its right edge lowered by shear pixels.
    const engine::Glyph& now = font.GetGlyph(U'I');
    const engine::Vertex v[4] = {{{80, 40}, Color{0, 0, 0, 1}, {now.uv0.x, now.uv0.y}},
                                 {{80 + w, 40 + shear}, Color{0, 0, 0, 1}, {now.uv1.x, now.uv0.y}},
                                 {{80 + w, 40 + h + shear}, Color{0, 0, 0, 1}, {now.uv1.x, now.uv1.y}},
                                 {{80, 40 + h}, Color{0, 0, 0, 1}, {now.uv0.x, now.uv1.y}}};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(font.atlas(), -1, v, 4, kIdx, 6);
    return list;
  };
  const auto ink = [](const std::vector<Uint32>& pixels) {
    double sum = 0;
    for (Uint32 p : pixels) sum += (255 - ((p >> 8) & 255)) / 255.0;
    return sum;
  };
  platform::DrawListRenderer drawer;
  drawer.Draw(target.renderer.get(), draw(0), graphics);
  const double upright = ink(target.Pixels());
  ASSERT_GT(upright, 100);
  engine::DrawList sheared = draw(9.5f);
  drawer.Invalidate();
  drawer.Draw(target.renderer.get(), sheared, graphics);
  const std::vector<Uint32> whole = target.Pixels();
  EXPECT_NEAR(ink(whole), upright, upright * 0.03);
  int columns = 0, smooth = 0;
  for (int x = 82; x < 80 + static_cast<int>(w) - 2; ++x) {
    ++columns;
    for (int y = 30; y < 60; ++y)
      if (InBetween(whole[static_cast<size_t>(y * 240 + x)])) {
        ++smooth;
        break;
      }
  }
  ASSERT_GT(columns, 10);
  EXPECT_GE(smooth, columns * 8 / 10) << smooth << " of " << columns << " columns";
  // A square moves in over the letter: the part redrawn matches the whole.
  AddQuad(sheared, 60, 100, 70, 110, Color{0.2f, 0.4f, 0.6f, 1});
  drawer.Draw(target.renderer.get(), sheared, graphics);
  for (int i = static_cast<int>(sheared.vertices.size()) - 4; i < static_cast<int>(sheared.vertices.size()); ++i)
    sheared.vertices[static_cast<size_t>(i)].position.x += 25;
  drawer.Draw(target.renderer.get(), sheared, graphics);
  EXPECT_LT(drawer.redrawnPixels(), 240 * 240);
  const std::vector<Uint32> inPlace = target.Pixels();
  drawer.Invalidate();
  drawer.Draw(target.renderer.get(), sheared, graphics);
  EXPECT_EQ(CountDifferent(inPlace, target.Pixels()), 0);
}

}  // namespace
