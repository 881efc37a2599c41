// A glyph atlas that grows while texts are laid out moves the corners of the
// glyphs already in it. With a font that doubles its atlas when the N-th new
// glyph comes, every quad must still sample its own glyph: in the layout that
// grew it, and in texts drawn earlier in the same frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "support/engine_fixture.h"

namespace {

constexpr engine::TextureId kAtlas = 5;
constexpr int kCell = 8;  // every glyph is 8 x 8 pixels, in a row of 8 cells

// A font whose atlas starts 64 x 64 and doubles its height when the growAt-th
// new glyph is placed, moving the corners of all glyphs as a real atlas does.
class GrowingFont : public engine::Font {
 public:
  explicit GrowingFont(int growAt) : growAt_(growAt) {}
  int pixelSize() const override { return kCell; }
  float ascent() const override { return kCell; }
  float descent() const override { return 0; }
  float lineHeight() const override { return kCell; }
  const engine::Glyph& GetGlyph(char32_t cp) override {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second.glyph;
    if (static_cast<int>(glyphs_.size()) + 1 == growAt_) {
      height_ *= 2;
      ++growths;
      for (auto& [c, e] : glyphs_) SetUvs(e);
    }
    Entry& e = glyphs_[cp];
    e.cell = static_cast<int>(glyphs_.size()) - 1;
    e.glyph.advance = kCell;
    e.glyph.visible = cp != U' ';  // a space has no ink
    if (e.glyph.visible) e.glyph.x1 = e.glyph.y1 = kCell;
    SetUvs(e);
    return e.glyph;
  }
  engine::TextureId atlas() const override { return kAtlas; }
  engine::Vec2 size() const { return {64, static_cast<float>(height_)}; }

  long growths = 0;

 private:
  struct Entry {
    engine::Glyph glyph;
    int cell = 0;
  };
  void SetUvs(Entry& e) const {
    const float x = static_cast<float>(e.cell % 8 * kCell), y = static_cast<float>(e.cell / 8 * kCell);
    e.glyph.uv0 = {x / 64, y / height_};
    e.glyph.uv1 = {(x + kCell) / 64, (y + kCell) / height_};
  }
  int growAt_;
  int height_ = 64;
  std::map<char32_t, Entry> glyphs_;
};

class GrowingGraphics : public engine::Graphics {
 public:
  explicit GrowingGraphics(int growAt) : font(growAt) {}
  engine::TextureId LoadTexture(std::string_view) override { return 0; }
  engine::Vec2 TextureSize(engine::TextureId id) const override { return id == kAtlas ? font.size() : engine::Vec2{}; }
  engine::Font& GetFont(const engine::FontRequest&) override { return font; }
  long atlasGrowths() const override { return font.growths; }
  GrowingFont font;
};

// The corners a quad of this glyph must have now, in the label's vertex order
// (bottom-left, top-left, top-right, bottom-right).
std::vector<engine::Vec2> CornersNow(GrowingFont& font, char32_t c) {
  const engine::Glyph& g = font.GetGlyph(c);
  return {{g.uv0.x, g.uv1.y}, {g.uv0.x, g.uv0.y}, {g.uv1.x, g.uv0.y}, {g.uv1.x, g.uv1.y}};
}

// One frame drawn on a scene of labels, one above the other, all in the growing font.
struct GrowingFrame {
  GrowingFrame(int growAt, const std::vector<std::string>& texts) : graphics(growAt) {
    engine::EngineConfig config;
    config.dataPath = dir.path();
    engine = std::make_unique<engine::Engine>(config);
    engine->log().SetStderr(false);
    engine->SetGraphics(&graphics);
    engine->scene().SetBuildScenes({[&](engine::Scene& s) {
      for (const std::string& text : texts) {
        auto& o = s.CreateObject("Label" + std::to_string(labels.size()));
        o.rect.anchoredPosition = {270, 800 - 100 * static_cast<float>(labels.size())};
        o.rect.sizeDelta = {500, 40};
        auto& label = o.AddComponent<engine::RichTextLabel>();
        label.fontSize = kCell;
        label.SetText(text);
        labels.push_back(&label);
      }
    }});
    engine->Start(0);
    engine->scene().Draw(list);
  }
  ~GrowingFrame() { engine->Shutdown(); }

  // The corners every vertex of the list must have, label by label.
  std::vector<engine::Vec2> ExpectedCorners() {
    std::vector<engine::Vec2> corners;
    for (const engine::RichTextLabel* label : labels)
      for (const auto& c : label->textInfo().characterInfo)
        if (c.isVisible) {
          const auto now = CornersNow(graphics.font, c.character);
          corners.insert(corners.end(), now.begin(), now.end());
        }
    return corners;
  }

  cqtest::TempDir dir;
  GrowingGraphics graphics;  // outlives the engine
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::RichTextLabel*> labels;
  engine::DrawList list;
};

TEST(AtlasGrowth, EveryQuadOfTheLayoutThatGrewTheAtlasHasItsGlyphsCornersNow) {
  for (int growAt : {1, 2, 6, 10}) {
    SCOPED_TRACE("grows at new glyph " + std::to_string(growAt));
    GrowingFrame frame(growAt, {"abcdefghij abcd"});
    ASSERT_EQ(frame.graphics.font.growths, 1);
    const auto expected = frame.ExpectedCorners();
    ASSERT_EQ(expected.size(), 14u * 4);
    const engine::MeshInfo& mesh = frame.labels[0]->textInfo().meshInfo[0];
    ASSERT_EQ(mesh.mesh.uv.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(mesh.mesh.uv[i], expected[i]) << "vertex " << i;
    ASSERT_EQ(frame.list.vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frame.list.vertices[i].uv, expected[i]) << "vertex " << i;
    // Laid out against the grown atlas: nothing asks for another layout.
    EXPECT_EQ(mesh.atlasSize, frame.graphics.font.size());
  }
}

TEST(AtlasGrowth, TextDrawnBeforeTheGrowthInTheSameFrameIsDrawnWithTheNewCorners) {
  // The first label is drawn with the atlas as it was; the second's third new glyph grows it.
  GrowingFrame frame(5, {"ab", "cdefgh"});
  ASSERT_EQ(frame.graphics.font.growths, 1);
  const auto expected = frame.ExpectedCorners();
  ASSERT_EQ(frame.list.vertices.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frame.list.vertices[i].uv, expected[i]) << "vertex " << i;
}

}  // namespace
