/*
 * Lays out and draws a label, searching for a smaller font size when shrinking is on. The cached
 * geometry reports whether anything changed, and only then, or when the size settings differ, is
 * the search repeated; its result is kept for the next frame.
 */
#include "engine/widgets/label.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {
namespace {

// Whether the laid-out lines stay within the rectangle (a little slack for rounding).
bool Fits(const TextInfo& info, Rect rect) {
  constexpr float kSlack = 0.01f;
  float height = 0;
  for (const LineInfo& line : info.lineInfo) {
    if (line.width > rect.w + kSlack) return false;
    height += line.lineHeight;
  }
  return height <= rect.h + kSlack;
}

}  // namespace

void Label::Draw(DrawContext& ctx) const {
  TextSettings s;
  s.family = font;
  s.fontSize = fontSize;
  s.color = color;
  s.bold = bold;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = false;
  const bool fitting = minFontSize > 0 && minFontSize < fontSize;
  if (!fitting) {
    // Zero makes shownFontSize() report fontSize, and forces a new search if fitting is turned on
    // later.
    fittedSize_ = 0;
    geometry_.Refresh(text_, s, ctx.rect, ctx.PixelScale(), ctx.engine.graphics());
  } else {
    const bool sameSizes = fittedSize_ > 0 && fittedFrom_ == fontSize && fittedMin_ == minFontSize;
    s.fontSize = sameSizes ? fittedSize_ : fontSize;
    // When neither the sizes nor anything else changed, the size found last time still holds.
    const bool changed = geometry_.Refresh(text_, s, ctx.rect, ctx.PixelScale(), ctx.engine.graphics());
    if (changed || !sameSizes) {
      // Starts again from the full size, so that a shrunk label can grow back when its text gets
      // shorter.
      if (s.fontSize != fontSize) {
        s.fontSize = fontSize;
        geometry_.Rebuild(text_, s, ctx.rect, ctx.PixelScale(), ctx.engine.graphics());
      }
      while (s.fontSize > minFontSize && !Fits(geometry_.info(), ctx.rect)) {
        // From 48 with a minimum of 46.5 the sizes tried are 48, 47 and 46.5; at the minimum the
        // text is drawn even if it spills.
        s.fontSize = std::max(minFontSize, s.fontSize - 1);
        geometry_.Rebuild(text_, s, ctx.rect, ctx.PixelScale(), ctx.engine.graphics());
      }
      fittedSize_ = s.fontSize;
      fittedFrom_ = fontSize;
      fittedMin_ = minFontSize;
    }
  }
  geometry_.Draw(ctx);
}

}  // namespace engine
