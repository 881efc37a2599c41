// Turns a label's text and settings into its geometry: reads the markup,
// picks a font per style at the pixel size the label is shown at, measures
// the glyphs, breaks and places the lines, and fills the character list and
// the per-material vertex arrays and meshes of a TextInfo. Its working
// storage is kept between calls, so laying out a text again allocates
// nothing once the text's size is known.
#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics.h"
#include "engine/math.h"
#include "engine/text/markup.h"
#include "engine/text/text_info.h"
#include "engine/text/text_layout.h"

namespace engine {

struct TextSettings {
  std::string_view family = "default";
  float fontSize = 48;  // interface units
  Color color;
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool richText = true;
};

// The font pixel size for a size in interface units at a pixel scale.
int FontPixelSize(float size, float pixelsPerUnit);

class TextGenerator {
 public:
  void Generate(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
                Graphics& graphics, TextInfo& info);

 private:
  struct StyleFont {
    Font* font;
    float unitsPerPixel;
    int material;
  };
  struct CachedFont {
    int pixelSize;
    bool bold, italic;
    Font* font;
  };
  Font& FontFor(const TextStyle& style, float pixelsPerUnit, int& pixelSize);

  MarkupParser parser_;
  std::vector<StyledChar> chars_;
  std::vector<TextStyle> styles_;
  std::vector<StyleFont> styleFonts_;
  std::vector<LineMetrics> metrics_;
  std::vector<LayoutChar> layout_;
  std::vector<Glyph> glyphs_;
  std::vector<TextLine> lines_;
  std::vector<Font*> materials_;
  // Fonts already asked for, valid for one graphics backend and family.
  std::vector<CachedFont> fontCache_;
  Graphics* cacheGraphics_ = nullptr;
  std::string cacheFamily_;
};

}  // namespace engine
