#include "engine/widgets/label.h"

#include "engine/engine.h"

namespace engine {

std::vector<PlacedGlyph> LayoutPlainText(std::u32string_view text, Font& font, float unitsPerPixel, Rect rect,
                                         TextAnchor alignment, bool wrap) {
  std::vector<LayoutChar> chars(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    chars[i].codePoint = text[i];
    chars[i].advance = text[i] == U'\n' ? 0 : font.GetGlyph(text[i]).advance * unitsPerPixel;
    if (i + 1 < text.size()) chars[i].advance += font.Kerning(text[i], text[i + 1]) * unitsPerPixel;
  }
  const std::vector<LineMetrics> metrics{
      {font.ascent() * unitsPerPixel, font.descent() * unitsPerPixel, font.lineHeight() * unitsPerPixel}};
  std::vector<TextLine> lines;
  ArrangeText(chars, metrics, 0, rect, alignment, wrap, lines);
  std::vector<PlacedGlyph> out;
  for (const LayoutChar& c : chars) {
    if (c.codePoint == U'\n') continue;
    const Glyph& g = font.GetGlyph(c.codePoint);
    if (!g.visible) continue;
    out.push_back({c.codePoint,
                   {c.penX + g.x0 * unitsPerPixel, c.baseline + g.y0 * unitsPerPixel, (g.x1 - g.x0) * unitsPerPixel,
                    (g.y1 - g.y0) * unitsPerPixel},
                   &g});
  }
  return out;
}

void Label::Draw(DrawContext& ctx) const {
  TextSettings s;
  s.family = font;
  s.fontSize = fontSize;
  s.color = color;
  s.bold = bold;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = false;
  geometry_.Refresh(text_, s, ctx.rect, ctx.PixelScale(), ctx.engine.graphics());
  geometry_.Draw(ctx);
}

}  // namespace engine
