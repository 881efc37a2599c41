/*
 * Provides fonts whose metrics are plain fractions of the pixel size, made on first request and
 * kept for the life of the graphics object.
 */
#include "engine/graphics.h"

namespace engine {

namespace {

// Every glyph is 0.6 em wide, ink from the baseline to 0.7 em; spaces have none.
class MetricFont : public Font {
 public:
  explicit MetricFont(int size) : size_(size) {}
  int pixelSize() const override { return size_; }
  float ascent() const override { return size_ * 0.8f; }
  float descent() const override { return size_ * 0.2f; }
  float lineHeight() const override { return static_cast<float>(size_); }
  const Glyph& GetGlyph(char32_t cp) override {
    const bool ink = !(cp == U' ' || cp == U'\t' || cp == U'\n' || cp == 0xA0);
    // One slot serves all inked characters and one all blanks, so the returned reference stays
    // valid as long as the font and its values never change between calls.
    Glyph& g = ink ? ink_ : space_;
    g.advance = size_ * 0.6f;
    if (ink) {
      g.x0 = size_ * 0.05f;
      g.x1 = size_ * 0.55f;
      g.y0 = 0;
      g.y1 = size_ * 0.7f;
    }
    g.visible = ink;
    return g;
  }
  TextureId atlas() const override { return 0; }

 private:
  int size_;
  Glyph ink_, space_;
};

}  // namespace

Font& NullGraphics::GetFont(const FontRequest& request) {
  // Bold 32-pixel "default" gives "default/32b", so each combination of style and size has its own
  // font.
  const std::string key = request.family + "/" + std::to_string(request.pixelSize) + (request.bold ? "b" : "") +
                          (request.italic ? "i" : "");
  auto& slot = fonts_[key];
  if (!slot) slot = std::make_unique<MetricFont>(request.pixelSize);
  return *slot;
}

}  // namespace engine
