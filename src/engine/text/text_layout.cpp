/*
 * Turns characters with advances into placed lines in two stages. BreakLines first cuts the
 * characters into consecutive ranges with no gaps. ArrangeText then measures each range, adds up
 * the heights, and walks down from the top line writing line number, pen position and baseline
 * back into the characters. Widths and total height must be known before placing, because centred
 * and right or lower alignment start from them.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kFitSlack = 0.001f;  // rounding room when a line just fits

void BreakLines(const std::vector<LayoutChar>& chars, float maxWidth, bool wrap, std::vector<TextLine>& lines) {
  const int n = static_cast<int>(chars.size());
  int lineStart = 0;
  int contentStart = -1;  // first character with advance or ink on this line that is no space
  int lastBreak = -1;     // last space after content on this line
  float x = 0;
  // Each line starts where the last one ended, so the ranges cover all characters in order.
  auto endLine = [&](int end) {
    TextLine line;
    line.first = lineStart;
    line.count = end - lineStart;
    lines.push_back(line);
    lineStart = end;
  };
  for (int i = 0; i < n; ++i) {
    const LayoutChar& c = chars[i];
    if (c.codePoint == U'\n') {
      endLine(i + 1);
      contentStart = lastBreak = -1;
      x = 0;
      continue;
    }
    if (IsBreakingSpace(c.codePoint)) {
      // Leading spaces don't count as a break point, so an indent stays with the word after it.
      if (contentStart >= 0) lastBreak = i;
      x += c.advance;
      continue;
    }
    // A line needs content before it can break, so a character wider than the rectangle still gets
    // placed.
    if (wrap && contentStart >= 0 && contentStart < i && x + c.advance > maxWidth + kFitSlack) {
      // With advances of 10 and a width of 45, "ab cd" overflows at "d": the last space is at 2,
      // so the new line starts at 3 with "c". Without such a space the break falls right before i.
      const int next = lastBreak > contentStart ? lastBreak + 1 : i;
      endLine(next);
      x = 0;
      // Characters carried over to the new line were already passed, so their advances are summed
      // again.
      for (int k = next; k < i; ++k) x += chars[k].advance;
      contentStart = next < i ? next : -1;
      lastBreak = -1;
    }
    if (contentStart < 0) contentStart = i;
    x += c.advance;
  }
  // Runs even when nothing is left: a text ending in a line break gets a last line of no
  // characters.
  endLine(n);
}

}  // namespace

void ArrangeText(std::vector<LayoutChar>& chars, const std::vector<LineMetrics>& metrics, int emptyLineMetrics,
                 Rect rect, TextAnchor alignment, bool wrap, std::vector<TextLine>& lines) {
  lines.clear();
  if (chars.empty()) return;
  BreakLines(chars, rect.w, wrap, lines);

  float totalHeight = 0;
  for (TextLine& line : lines) {
    LineMetrics m{};
    bool any = false;
    float x = 0;
    for (int i = line.first; i < line.first + line.count; ++i) {
      const LayoutChar& c = chars[i];
      const LineMetrics& cm = metrics[c.metrics];
      m.ascent = std::max(m.ascent, cm.ascent);
      m.descent = std::max(m.descent, cm.descent);
      m.lineHeight = std::max(m.lineHeight, cm.lineHeight);
      any = true;
      x += c.advance;
      // Spaces move x but not the width, so trailing ones drop out while inner ones count once a
      // later character follows.
      if (c.codePoint != U'\n' && !IsBreakingSpace(c.codePoint)) line.width = x;
    }
    if (!any) m = metrics[emptyLineMetrics];
    line.metrics = m;
    totalHeight += m.lineHeight;
  }

  // Relies on the order of TextAnchor: MiddleRight is 5, which gives column 2 and row 1.
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;
  float top = rect.y + rect.h;
  if (row == 1) top = rect.y + rect.h / 2 + totalHeight / 2;
  if (row == 2) top = rect.y + totalHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    TextLine& line = lines[li];
    line.baseline = top - line.metrics.ascent;
    top -= line.metrics.lineHeight;
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.w - line.width) / 2;
    if (column == 2) x = rect.x + rect.w - line.width;
    for (int i = line.first; i < line.first + line.count; ++i) {
      LayoutChar& c = chars[i];
      c.line = static_cast<int>(li);
      c.penX = x;
      c.baseline = line.baseline;
      x += c.advance;
    }
  }
}

}  // namespace engine
