// Rich-text labels drawn by the headless renderer with the game's font. A
// Turkish sentence: every letter's quad holds ink, the font has its own glyph
// for every Turkish letter, and nothing is drawn outside the label. A long
// label of many distinct letters, which grows the glyph atlas while it is
// laid out, after a short one drawn before it: every quad shows its own
// letter. With CQ_SCREENSHOT_DIR set the pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/utf8.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "platform/sdl_graphics.h"
#include "support/engine_fixture.h"

namespace {

using cqplatformtest::Picture;

bool Ink(const cqplatformtest::Rgba& c) { return c.r + c.g + c.b > 3 * 128; }

// An engine drawing through the headless platform with the game's font.
class TextScreenshot : public ::testing::Test {
 protected:
  bool Open(int width, int height) {
    platform::PlatformConfig pc;
    pc.width = width;
    pc.height = height;
    pc.assetsPath = CQ_ASSETS_DIR;
    headless = platform::CreateHeadlessPlatform(pc, log.log);
    if (!headless) return false;
    engine::EngineConfig config;
    config.dataPath = dir.path();
    config.assetsPath = CQ_ASSETS_DIR;
    engine = std::make_unique<engine::Engine>(config);
    engine->log().SetStderr(false);
    engine->SetGraphics(&headless->graphics());
    engine->scene().screenSize = {static_cast<float>(width), static_cast<float>(height)};
    return true;
  }
  // Draws a frame and writes it as name (into CQ_SCREENSHOT_DIR when set, to be looked at).
  std::string Shoot(const std::string& name) {
    engine::DrawList list;
    engine->scene().Draw(list);
    const char* keep = std::getenv("CQ_SCREENSHOT_DIR");
    const std::string png = (keep ? std::string(keep) : dir.path()) + "/" + name;
    return headless->Screenshot(list, png) ? png : "";
  }

  cqplatformtest::CapturedLog log;
  std::unique_ptr<platform::Platform> headless;
  cqtest::TempDir dir;
  std::unique_ptr<engine::Engine> engine;  // goes before the platform whose graphics it draws with
};

TEST_F(TextScreenshot, TurkishSentenceLaidOutInALabel) {
  constexpr int kW = 540, kH = 320;
  ASSERT_TRUE(Open(kW, kH)) << log.All();
  engine::Engine& e = *engine;

  // A 460 x 240 rectangle in the middle of the screen.
  auto& o = e.scene().CreateObject("Label");
  o.rect.anchoredPosition = {kW / 2.0f, kH / 2.0f};
  o.rect.sizeDelta = {460, 240};
  auto& label = o.AddComponent<engine::RichTextLabel>();
  label.fontSize = 34;
  label.color = engine::Color::Rgb(0xFFFFFF);
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.SetText("Pijamalı hasta yağız şoföre çabucak güvendi.\nİstanbul'da <b>çiğ köfte</b> ve <i>ayran</i> içtik.");

  const std::string png = Shoot("turkish_label.png");
  ASSERT_FALSE(png.empty()) << log.All();
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  ASSERT_EQ(pic.width(), kW);

  const auto& info = label.textInfo();
  EXPECT_GE(info.lineCount(), 3) << "the first sentence wraps in 460 units";
  const engine::Affine2D toWorld = o.LocalToWorld();
  int visible = 0;
  for (const auto& c : info.characterInfo) {
    if (!c.isVisible) continue;
    ++visible;
    auto* font = dynamic_cast<platform::SdlFont*>(info.meshInfo[c.materialReferenceIndex].font);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Provides(c.character)) << "no glyph for U+" << std::hex << static_cast<int>(c.character);
    const engine::Vec2 a = toWorld.Apply(c.bottomLeft), b = toWorld.Apply(c.topRight);
    int ink = 0;
    for (int y = kH - static_cast<int>(b.y); y < kH - static_cast<int>(a.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x) + 1; ++x) ink += Ink(pic.At(x, y));
    EXPECT_GT(ink, 0) << "no ink for U+" << std::hex << static_cast<int>(c.character);
  }
  EXPECT_GT(visible, 60);
  // Nothing outside the label's rectangle (a few pixels of room for the glyphs' edges).
  int outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool inRect = x >= kW / 2 - 234 && x < kW / 2 + 234 && y >= kH / 2 - 124 && y < kH / 2 + 124;
      if (!inRect) outside += Ink(pic.At(x, y));
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.All();
}

TEST_F(TextScreenshot, LettersStayRightWhenALongLabelGrowsTheAtlasInItsFirstFrame) {
  constexpr int kW = 540, kH = 400;
  ASSERT_TRUE(Open(kW, kH)) << log.All();
  engine::Engine& e = *engine;

  // Whole-pixel rectangles at a pixel scale of 1, so that each quad covers its glyph's atlas pixels one to one.
  auto addLabel = [&](const std::string& text, float top, float height) -> engine::RichTextLabel& {
    auto& o = e.scene().CreateObject("Label" + std::to_string(e.scene().roots().size()));
    o.rect.pivot = {0, 1};
    o.rect.anchoredPosition = {10, top};
    o.rect.sizeDelta = {520, height};
    auto& label = o.AddComponent<engine::RichTextLabel>();
    label.fontSize = 24;
    label.color = engine::Color::Rgb(0xFFFFFF);
    label.alignment = engine::TextAnchor::UpperLeft;
    label.richText = false;
    label.SetText(text);
    return label;
  };
  // Drawn first: its glyphs are in the atlas before the long label grows it.
  engine::RichTextLabel& shortLabel = addLabel("Kebap", kH - 10, 40);
  std::string many;
  for (char32_t c = 0x21; c < 0x7F; ++c) engine::AppendUtf8(many, c);
  for (char32_t c = 0xC0; c < 0x17F && many.size() < 400; ++c) engine::AppendUtf8(many, c);
  engine::RichTextLabel& longLabel = addLabel(many, kH - 60, 330);

  const std::string png = Shoot("many_letters.png");  // the first frame: the atlas grows in it
  ASSERT_FALSE(png.empty()) << log.All();
  Picture pic(png);
  ASSERT_TRUE(pic.ok());

  // Where the atlas has the letter's solid ink, its quad on screen has ink. The software renderer's texture
  // mapping may drift by a pixel across a quad, so ink a pixel away counts.
  auto* font = dynamic_cast<platform::SdlFont*>(longLabel.textInfo().meshInfo[0].font);
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(shortLabel.textInfo().meshInfo[0].font, font);  // one atlas for both
  ASSERT_GT(font->growths(), 0) << "the long label should have grown the atlas";
  const SDL_Surface* atlas = font->atlasSurface();
  auto solid = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= atlas->w || y >= atlas->h) return false;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(atlas->pixels) + y * atlas->pitch);
    return (row[x] >> 24) >= 200;
  };
  auto near = [](int x, int y, const auto& test) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (test(x + dx, y + dy)) return true;
    return false;
  };
  auto shownAt = [&](int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH && Ink(pic.At(x, y)); };
  int letters = 0;
  for (const engine::RichTextLabel* label : {&shortLabel, &longLabel}) {
    const engine::Affine2D toWorld = label->object().LocalToWorld();
    for (const auto& c : label->textInfo().characterInfo) {
      if (!c.isVisible) continue;
      ++letters;
      ASSERT_TRUE(font->Provides(c.character)) << "U+" << std::hex << static_cast<int>(c.character);
      const engine::Glyph& g = font->GetGlyph(c.character);
      const int ax = static_cast<int>(std::lround(g.uv0.x * atlas->w));
      const int ay = static_cast<int>(std::lround(g.uv0.y * atlas->h));
      const int w = static_cast<int>(g.x1 - g.x0), h = static_cast<int>(g.y1 - g.y0);
      const engine::Vec2 topLeft = toWorld.Apply({c.bottomLeft.x, c.topRight.y});
      const int sx = static_cast<int>(std::lround(topLeft.x)), sy = kH - static_cast<int>(std::lround(topLeft.y));
      int letterInk = 0, letterInkShown = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (!solid(ax + x, ay + y)) continue;
          ++letterInk;
          letterInkShown += near(sx + x, sy + y, shownAt);
        }
      EXPECT_GT(letterInk, 0) << "U+" << std::hex << static_cast<int>(c.character);
      EXPECT_GE(letterInkShown * 20, letterInk * 19)
          << "U+" << std::hex << static_cast<int>(c.character) << std::dec << ": " << letterInkShown << " of "
          << letterInk << " solid pixels of the letter have ink on screen";
    }
  }
  EXPECT_GT(letters, 200);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.All();
}

}  // namespace
