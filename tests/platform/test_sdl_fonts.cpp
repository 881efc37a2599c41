// SDL_ttf fonts with glyph atlases: metrics of Turkish letters, replacement
// glyphs, kerning, styles, atlas growth, and text drawn into a screenshot
// (left in /tmp/cq-platform-text.png and /tmp/cq-platform-label.png to look at).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/utf8.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "platform/platform.h"
#include "platform/sdl_graphics.h"
#include "platform_test_support.h"

namespace {

using cqplatformtest::AddQuad;
using cqplatformtest::CapturedLog;
using cqplatformtest::Picture;
using cqplatformtest::TempDir;
using engine::Color;
using engine::LogLevel;

// Each test gets its own headless platform, 640 x 160, so fonts, atlases and counted warnings
// don't carry over from one test to the next.
class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PlatformConfig config;
    config.width = 640;
    config.height = 160;
    config.assetsPath = CQ_ASSETS_DIR;
    p = platform::CreateHeadlessPlatform(config, log.log);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use p without
    // checking it.
    ASSERT_TRUE(p);
  }
  engine::Font& Font(int px, bool bold = false, bool italic = false, std::string family = "default") {
    return p->graphics().GetFont({std::move(family), px, bold, italic});
  }
  // Gives the tests Provides, atlasSize and atlasSurface, which they use to look behind the
  // engine's font interface.
  static platform::SdlFont& Sdl(engine::Font& f) {
    auto* s = dynamic_cast<platform::SdlFont*>(&f);
    EXPECT_NE(s, nullptr) << "a font with a glyph atlas";
    return *s;
  }
  // Checks a glyph that has ink. Two directions meet here: y0 and y1 are heights above the
  // baseline, growing upwards, while uv0.y to uv1.y runs down the atlas. The top of a quad
  // therefore pairs y1 with uv0.y.
  static void ExpectSane(const engine::Glyph& g, const char* what) {
    EXPECT_GT(g.advance, 0) << what;
    EXPECT_TRUE(g.visible) << what;
    EXPECT_LT(g.x0, g.x1) << what;
    EXPECT_LT(g.y0, g.y1) << what;
    for (float v : {g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y}) {
      EXPECT_GE(v, 0.0f) << what;
      EXPECT_LE(v, 1.0f) << what;
    }
    EXPECT_LT(g.uv0.x, g.uv1.x) << what;
    EXPECT_LT(g.uv0.y, g.uv1.y) << what << ": uv0 is the top-left corner";
  }

  // Declared before p, so it is destroyed after the platform that was given its log.
  CapturedLog log;
  std::unique_ptr<platform::Platform> p;
};

TEST_F(Fonts, TurkishLettersHaveSaneMetrics) {
  engine::Font& f = Font(32);
  EXPECT_EQ(f.pixelSize(), 32);
  EXPECT_GT(f.ascent(), 20);
  EXPECT_GT(f.descent(), 3);
  // Descent is a positive distance below the baseline, so the two add up to the height of a line's
  // letters, and lines set lineHeight apart don't run into each other.
  EXPECT_GE(f.lineHeight(), f.ascent() + f.descent());
  EXPECT_NE(f.atlas(), 0);

  // These references are read again after more glyphs have been fetched, so GetGlyph must not move
  // the glyphs it has already returned.
  const engine::Glyph& dotted = f.GetGlyph(U'İ');
  const engine::Glyph& soft = f.GetGlyph(U'ğ');
  ExpectSane(dotted, "İ");
  ExpectSane(soft, "ğ");
  const engine::Glyph& plainI = f.GetGlyph(U'I');
  EXPECT_GT(dotted.y1, plainI.y1) << "the dot rises above I";
  EXPECT_NEAR(dotted.y0, 0, 1) << "İ sits on the baseline";
  EXPECT_LT(soft.y0, -3) << "ğ descends below the baseline";
  EXPECT_GT(soft.y1, f.GetGlyph(U'g').y1) << "the breve rises above g";

  auto& sdl = Sdl(f);
  for (char32_t c : std::u32string(U"ğüşıöçİĞÜŞÖÇ")) {
    // ExpectSane alone would not do, since the replacement glyph passes it too; Provides tells
    // whether the font has the letter itself.
    EXPECT_TRUE(sdl.Provides(c)) << static_cast<uint32_t>(c);
    ExpectSane(f.GetGlyph(c), "Turkish letter");
  }
  EXPECT_NE(&f.GetGlyph(U'ı'), &f.GetGlyph(U'i')) << "dotless ı is its own glyph";
  EXPECT_LT(f.GetGlyph(U'ı').y1, f.GetGlyph(U'i').y1);
  // Texture coordinates are fractions of the atlas, so a texture of another size than the surface
  // would show the wrong texels.
  EXPECT_EQ(p->graphics().TextureSize(f.atlas()), sdl.atlasSize());
}

TEST_F(Fonts, GlyphUvsPointAtTheirInkInTheAtlas) {
  engine::Font& f = Font(40);
  const engine::Glyph& g = f.GetGlyph(U'Ş');
  const SDL_Surface* atlas = Sdl(f).atlasSurface();
  ASSERT_NE(atlas, nullptr);
  // Multiplying by the atlas size turns the fractions back into texels. Rounding matters, as a
  // product just under a whole number would otherwise be cut to the texel before.
  const int x0 = static_cast<int>(std::lround(g.uv0.x * atlas->w)), y0 = static_cast<int>(std::lround(g.uv0.y * atlas->h));
  const int x1 = static_cast<int>(std::lround(g.uv1.x * atlas->w)), y1 = static_cast<int>(std::lround(g.uv1.y * atlas->h));
  // One texel for each screen pixel, so text drawn at its own size is not rescaled.
  EXPECT_EQ(x1 - x0, static_cast<int>(g.x1 - g.x0));
  EXPECT_EQ(y1 - y0, static_cast<int>(g.y1 - g.y0));
  auto alpha = [&](int x, int y) {
    // pitch is in bytes and a pixel takes four, hence the division; alpha is the top byte.
    return static_cast<const Uint32*>(atlas->pixels)[y * (atlas->pitch / 4) + x] >> 24;
  };
  // Ink touches each edge of the box, and the padding around it is clear.
  bool top = false, bottom = false, left = false, right = false;
  for (int x = x0; x < x1; ++x) top |= alpha(x, y0) > 0, bottom |= alpha(x, y1 - 1) > 0;
  for (int y = y0; y < y1; ++y) left |= alpha(x0, y) > 0, right |= alpha(x1 - 1, y) > 0;
  EXPECT_TRUE(top && bottom && left && right);
  // The row just above the box, with one texel more at each side to take in the corners.
  for (int x = x0 - 1; x <= x1; ++x) EXPECT_EQ(alpha(x, y0 - 1), 0u) << x;
  // White, so that the vertex colour tints it.
  const Uint32 px = static_cast<const Uint32*>(atlas->pixels)[(y0 + y1) / 2 * (atlas->pitch / 4) + (x0 + x1) / 2];
  // The middle of the box may fall between strokes, where there is no ink whose colour could be
  // checked.
  if ((px >> 24) > 0) {
    EXPECT_EQ(px & 0xffffff, 0xffffffu);
  }
}

// Addresses are compared, not values: whatever the font lacks shares the one glyph of U+FFFD.
// 0x110000 is one past the last code point, 0x10FFFF.
TEST_F(Fonts, MissingCharactersGetTheReplacementGlyph) {
  engine::Font& f = Font(32);
  const engine::Glyph& cjk = f.GetGlyph(U'\u4e00');  // not in DejaVu Sans
  EXPECT_EQ(&cjk, &f.GetGlyph(U'\uFFFD'));
  ExpectSane(cjk, "replacement");
  EXPECT_EQ(&f.GetGlyph(char32_t{0x110000}), &cjk) << "not a code point at all";
  EXPECT_EQ(&f.GetGlyph(char32_t{0xD800}), &cjk) << "a lone surrogate";
}

TEST_F(Fonts, SpacesTabsAndControlsHaveNoInk) {
  engine::Font& f = Font(32);
  const engine::Glyph& space = f.GetGlyph(U' ');
  EXPECT_FALSE(space.visible);
  EXPECT_GT(space.advance, 0);
  EXPECT_FLOAT_EQ(f.GetGlyph(U'\t').advance, 4 * space.advance);
  EXPECT_FALSE(f.GetGlyph(U'\t').visible);
  // Line ends, the zero-width space and the byte order mark must not move the pen, or invisible
  // characters would leave gaps in a line.
  for (char32_t c : {U'\n', U'\r', char32_t{0x200B}, char32_t{0xFEFF}}) {
    EXPECT_FALSE(f.GetGlyph(c).visible) << static_cast<uint32_t>(c);
    EXPECT_EQ(f.GetGlyph(c).advance, 0) << static_cast<uint32_t>(c);
  }
  EXPECT_FALSE(f.GetGlyph(0xA0).visible) << "no-break space";
  EXPECT_GT(f.GetGlyph(0xA0).advance, 0);
}

TEST_F(Fonts, KerningStylesAndCaching) {
  engine::Font& f = Font(48);
  // A negative value pulls the V back under the slope of the A; DrawText adds it to the pen before
  // placing the second letter.
  EXPECT_LT(f.Kerning(U'A', U'V'), 0) << "DejaVu Sans kerns AV";
  EXPECT_EQ(f.Kerning(U'\n', U'A'), 0);
  // The same request gives the same object, so a font can be asked for again wherever it is needed
  // without building a second atlas.
  EXPECT_EQ(&Font(48), &f);
  engine::Font& bold = Font(48, true);
  engine::Font& italic = Font(48, false, true);
  engine::Font& both = Font(48, true, true);
  EXPECT_NE(&bold, &f);
  EXPECT_NE(&italic, &f);
  EXPECT_NE(&both, &bold);
  // The styles don't share an atlas, so text that mixes them needs a texture for each.
  EXPECT_NE(bold.atlas(), f.atlas());
  EXPECT_GT(bold.GetGlyph(U'm').advance, f.GetGlyph(U'm').advance) << "bold is wider";
  // Oblique leans: its ink starts further right at the top than upright l... so its box is wider.
  const engine::Glyph& l = f.GetGlyph(U'l');
  const engine::Glyph& li = italic.GetGlyph(U'l');
  EXPECT_GT(li.x1 - li.x0, l.x1 - l.x0 + 3);
  EXPECT_EQ(Font(0).pixelSize(), 1) << "sizes are clamped";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.All();
}

// The warning is given once for a family, not once for a size: 30 and 31 pixels of the same name
// count as one. A name that looks like a path is treated like any other unknown family.
TEST_F(Fonts, UnknownFamiliesFallBackToDejaVuSansWithOneWarning) {
  engine::Font& f = Font(30, false, false, "Comic Neue");
  ExpectSane(f.GetGlyph(U'ç'), "fallback");
  Font(31, false, false, "Comic Neue");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.All();
  Font(30, false, false, "../../etc/fonts");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.All();
  EXPECT_NE(dynamic_cast<platform::SdlFont*>(&Font(30, false, false, "../../etc/fonts")), nullptr);
}

TEST_F(Fonts, TheAtlasGrowsAndKeepsEveryGlyph) {
  engine::Font& f = Font(120);
  auto& sdl = Sdl(f);
  const engine::Glyph& a = f.GetGlyph(U'A');
  // A copy keeps the old texture coordinates, while the reference a shows what growing makes of
  // them.
  const engine::Glyph before = a;
  const engine::Vec2 firstSize = sdl.atlasSize();
  // Draw A once with the first atlas, so its texture is made at that size.
  engine::DrawList list;
  AddQuad(list, 0, 0, 10, 10, Color{}, f.atlas(), -1, a.uv0, a.uv1);
  TempDir dir;
  ASSERT_TRUE(p->Screenshot(list, dir / "first.png"));

  // 351 characters at 120 pixels, enough to outgrow the first atlas.
  for (char32_t c = 0x21; c < 0x180; ++c) f.GetGlyph(c);
  const engine::Vec2 grown = sdl.atlasSize();
  EXPECT_GT(grown.x * grown.y, firstSize.x * firstSize.y);
  EXPECT_EQ(&f.GetGlyph(U'A'), &a) << "same address after growing";
  // A fraction times the atlas size is a texel, and that must stay put. If the width doubled from
  // 512 to 1024, for example, 0.25 would have to become 0.125, texel 128 both times. Coordinates
  // saved from before the growth no longer fit the atlas.
  EXPECT_NEAR(a.uv0.x * grown.x, before.uv0.x * firstSize.x, 1e-3) << "same pixels";
  EXPECT_NEAR(a.uv1.y * grown.y, before.uv1.y * firstSize.y, 1e-3);
  for (char32_t c = 0x21; c < 0x180; ++c) {
    const engine::Glyph& g = f.GetGlyph(c);
    if (!g.visible) continue;
    EXPECT_LE(g.uv1.x, 1.0f);
    EXPECT_LE(g.uv1.y, 1.0f);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.All();
}

// A copy of the picture at a fixed place for people to look at; renamed into
// place, so runs at the same time never see half a file.
void KeepForViewing(const std::string& png, const std::string& where) {
  // The error_code overloads report failure without throwing, so a copy that can't be written
  // doesn't fail the test.
  std::error_code ec;
  // The process id keeps runs apart, and staying in the same directory lets the rename replace the
  // target in one step.
  const std::string part = where + "." + std::to_string(getpid()) + ".tmp";
  std::filesystem::copy_file(png, part, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(part, where, ec);
  if (ec) std::filesystem::remove(part, ec);
}

// Lays text out by hand with the font's metrics: pen on the baseline, glyph
// quads from x0..x1 and y0..y1 (y up), so each glyph's box in pixels is returned.
struct Box {
  float x0, y0, x1, y1;  // pixels, y down
};
// Returns one box for each character, with an empty one for a space, so boxes[i] belongs to
// text[i].
std::vector<Box> DrawText(engine::DrawList& list, engine::Font& f, const std::u32string& text, float x, float top,
                          Color color) {
  std::vector<Box> boxes;
  const float baseline = top + f.ascent();
  char32_t previous = 0;
  for (char32_t c : text) {
    // 0 stands for no previous character, so the first letter isn't kerned.
    if (previous) x += f.Kerning(previous, c);
    const engine::Glyph& g = f.GetGlyph(c);
    if (g.visible) {
      // Flips the font's upward heights to the screen's downward y: with the baseline at 64, a
      // letter top 35 above it lands on row 29.
      const Box b{x + g.x0, baseline - g.y1, x + g.x1, baseline - g.y0};
      AddQuad(list, b.x0, b.y0, b.x1, b.y1, color, f.atlas(), -1, g.uv0, g.uv1);
      boxes.push_back(b);
    } else {
      boxes.push_back({x, baseline, x, baseline});
    }
    x += g.advance;
    previous = c;
  }
  return boxes;
}

TEST_F(Fonts, TextDrawnFromTheAtlasLooksRight) {
  engine::DrawList list;
  list.clearColor = Color::Rgb(0xfff8e7);
  engine::Font& f = Font(48);
  const std::u32string text = U"Türk mutfağı İğ";
  const auto boxes = DrawText(list, f, text, 20, 20, Color::Rgb(0x8b1a1a));
  DrawText(list, Font(32, true), U"Bold şöç", 20, 100, Color::Rgb(0x1a3a8b));
  DrawText(list, Font(32, false, true), U"İtalik ĞÜŞ", 300, 100, Color::Rgb(0x1a6b2a));
  TempDir dir;
  const std::string png = dir / "text.png";
  ASSERT_TRUE(p->Screenshot(list, png)) << log.All();
  KeepForViewing(png, "/tmp/cq-platform-text.png");

  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  auto inked = [&](int x, int y) { return pic.At(x, y).g < 150; };  // background g = 248, text g = 26
  // Every letter has ink inside its box; nothing is drawn above the text or right of it.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U' ') continue;
    const Box& b = boxes[i];
    int ink = 0;
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y)
      for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x) ink += inked(x, y);
    EXPECT_GT(ink, 10) << "letter " << i;
  }
  for (int x = 0; x < 640; ++x) EXPECT_FALSE(inked(x, 5)) << x;
  // Only the rows of the first line are searched, since the second starts at 100 and reaches
  // further right. ASSERT stops at the first stray pixel instead of reporting thousands.
  for (int y = 0; y < 90; ++y)
    for (int x = static_cast<int>(boxes.back().x1) + 2; x < 640; ++x) ASSERT_FALSE(inked(x, y)) << x << "," << y;
  // İ (index 13): down its middle column, ink (the dot), a gap, then ink (the stem).
  const Box& dotted = boxes[13];
  const int cx = static_cast<int>((dotted.x0 + dotted.x1) / 2);
  std::string runs;
  for (int y = static_cast<int>(dotted.y0); y < static_cast<int>(dotted.y1); ++y) {
    const char c = inked(cx, y) ? '#' : '.';
    // Adds a character only when ink and gap change over, so the runs' lengths drop out:
    // ###..##### becomes #.#.
    if (runs.empty() || runs.back() != c) runs += c;
  }
  EXPECT_EQ(runs, "#.#") << "dot, gap, stem";
}

TEST_F(Fonts, LabelsDrawWithTheAtlas) {
  TempDir data;
  engine::EngineConfig ec;
  ec.dataPath = data.path();
  ec.assetsPath = CQ_ASSETS_DIR;
  engine::Engine e(ec);
  e.SetGraphics(&p->graphics());
  e.scene().screenSize = p->screenSize();
  e.scene().SetBuildScenes({[](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& text = canvas.AddChild("Text");
    text.rect.anchorMin = {0, 0};
    text.rect.anchorMax = {1, 1};
    text.rect.sizeDelta = {0, 0};
    auto& label = text.AddComponent<engine::Label>();
    label.SetText("Türk mutfağı İğ — Şiş kebabı");
    label.fontSize = 40;
    label.color = Color::Rgb(0x202020);
  }});
  e.Start(0);
  e.Frame(1.0f / 60);
  engine::DrawList list;
  list.clearColor = Color::Rgb(0xffffff);
  e.scene().Draw(list);
  ASSERT_FALSE(list.commands.empty());
  // Plain coloured quads use texture 0, so another value shows that the label draws from an atlas.
  EXPECT_NE(list.commands[0].texture, 0);
  TempDir dir;
  const std::string png = dir / "label.png";
  ASSERT_TRUE(p->Screenshot(list, png)) << log.All();
  KeepForViewing(png, "/tmp/cq-platform-label.png");
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  int dark = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) dark += pic.At(x, y).r < 100;
  EXPECT_GT(dark, 1000);
  // The graphics belong to the platform and the engine only borrows them, so the pointer is taken
  // back before the engine goes.
  e.SetGraphics(nullptr);
}

}  // namespace
