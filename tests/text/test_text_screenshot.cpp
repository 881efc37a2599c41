// A Turkish sentence in a rich-text label, drawn by the headless renderer
// with the game's font: every letter's quad holds ink, the font has its own
// glyph for every Turkish letter, and nothing is drawn outside the label.
// With CQ_SCREENSHOT_DIR set the picture is kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "platform/sdl_graphics.h"
#include "support/engine_fixture.h"

namespace {

using cqplatformtest::Picture;

bool Ink(const cqplatformtest::Rgba& c) { return c.r + c.g + c.b > 3 * 128; }

TEST(TextScreenshot, TurkishSentenceLaidOutInALabel) {
  constexpr int kW = 540, kH = 320;
  cqplatformtest::CapturedLog log;
  platform::PlatformConfig pc;
  pc.width = kW;
  pc.height = kH;
  pc.assetsPath = CQ_ASSETS_DIR;
  auto headless = platform::CreateHeadlessPlatform(pc, log.log);
  ASSERT_TRUE(headless) << log.All();

  cqtest::TempDir dir;
  engine::EngineConfig config;
  config.dataPath = dir.path();
  config.assetsPath = CQ_ASSETS_DIR;
  engine::Engine e(config);
  e.log().SetStderr(false);
  e.SetGraphics(&headless->graphics());
  e.scene().screenSize = {kW, kH};

  // A 460 x 240 rectangle in the middle of the screen.
  auto& o = e.scene().CreateObject("Label");
  o.rect.anchoredPosition = {kW / 2.0f, kH / 2.0f};
  o.rect.sizeDelta = {460, 240};
  auto& label = o.AddComponent<engine::RichTextLabel>();
  label.fontSize = 34;
  label.color = engine::Color::Rgb(0xFFFFFF);
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.SetText("Pijamalı hasta yağız şoföre çabucak güvendi.\nİstanbul'da <b>çiğ köfte</b> ve <i>ayran</i> içtik.");

  engine::DrawList list;
  e.scene().Draw(list);
  const char* keep = std::getenv("CQ_SCREENSHOT_DIR");
  const std::string png = (keep ? std::string(keep) : dir.path()) + "/turkish_label.png";
  ASSERT_TRUE(headless->Screenshot(list, png)) << log.All();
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
  e.SetGraphics(nullptr);
}

}  // namespace
