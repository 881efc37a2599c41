#include "engine/widgets/label.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/utf8.h"

namespace engine {

namespace {

struct Line {
  size_t begin, end;  // code point range, end exclusive (trailing spaces dropped)
  float width;
};

std::vector<Line> BreakLines(std::u32string_view text, Font& font, float unitsPerPixel, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  size_t lineStart = 0;
  float width = 0;
  size_t lastSpace = std::u32string_view::npos;
  float widthAtSpace = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back({lineStart, i, width});
      lineStart = i + 1;
      width = 0;
      lastSpace = std::u32string_view::npos;
      continue;
    }
    const float adv = font.GetGlyph(text[i]).advance * unitsPerPixel;
    if (text[i] == U' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    if (wrap && width + adv > maxWidth && i > lineStart && text[i] != U' ') {
      if (lastSpace != std::u32string_view::npos && lastSpace > lineStart) {
        lines.push_back({lineStart, lastSpace, widthAtSpace});
        lineStart = lastSpace + 1;
        width = 0;
        for (size_t k = lineStart; k < i; ++k) width += font.GetGlyph(text[k]).advance * unitsPerPixel;
      } else {
        lines.push_back({lineStart, i, width});
        lineStart = i;
        width = 0;
      }
      lastSpace = std::u32string_view::npos;
    }
    width += adv;
  }
  return lines;
}

}  // namespace

std::vector<PlacedGlyph> LayoutPlainText(std::u32string_view text, Font& font, float unitsPerPixel, Rect rect,
                                         TextAnchor alignment, bool wrap) {
  std::vector<PlacedGlyph> out;
  const auto lines = BreakLines(text, font, unitsPerPixel, rect.w, wrap);
  const float lineH = font.lineHeight() * unitsPerPixel;
  const float totalH = lineH * static_cast<float>(lines.size());
  const int a = static_cast<int>(alignment);
  const int col = a % 3, row = a / 3;
  float top = rect.y + rect.h;  // upper
  if (row == 1) top = rect.y + rect.h / 2 + totalH / 2;
  if (row == 2) top = rect.y + totalH;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = rect.x;
    if (col == 1) x = rect.x + (rect.w - line.width) / 2;
    if (col == 2) x = rect.x + rect.w - line.width;
    const float baseline = top - lineH * static_cast<float>(li) - font.ascent() * unitsPerPixel;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = font.GetGlyph(text[i]);
      if (g.visible)
        out.push_back({text[i],
                       {x + g.x0 * unitsPerPixel, baseline + g.y0 * unitsPerPixel, (g.x1 - g.x0) * unitsPerPixel,
                        (g.y1 - g.y0) * unitsPerPixel},
                       &g});
      x += g.advance * unitsPerPixel;
    }
  }
  return out;
}

void Label::Draw(DrawContext& ctx) const {
  if (text_.empty()) return;
  const float ppu = ctx.PixelScale();
  const int px = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
  Font& f = ctx.engine.graphics().GetFont({font, px, bold, false});
  const std::u32string text = DecodeUtf8(text_);
  const auto glyphs = LayoutPlainText(text, f, fontSize / static_cast<float>(px), ctx.rect, alignment, wrap);
  const TextureId atlas = f.atlas();
  for (const auto& pg : glyphs) ctx.AddQuad(pg.quad, color, atlas, {pg.glyph->uv0.x, pg.glyph->uv1.y}, {pg.glyph->uv1.x, pg.glyph->uv0.y});
}

}  // namespace engine
