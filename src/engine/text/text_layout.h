// Line breaking and placement shared by every text widget: characters with
// their advances go in, lines and pen positions inside a rectangle come out.
// Lines break at "\n"; with wrap on, a line that would run past the
// rectangle's width breaks after its last space, or inside a word that is
// wider than the rectangle. Spaces at the end of a line hang past it and
// don't count for its alignment. All lengths are in the widget's units, y up.
#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct LineMetrics {
  float ascent = 0, descent = 0, lineHeight = 0;
};

struct LayoutChar {
  char32_t codePoint = 0;
  int metrics = 0;      // index into the metrics list
  float advance = 0;    // pen advance, kerning to the next character included
  // Results:
  int line = 0;
  float penX = 0;
  float baseline = 0;
};

struct TextLine {
  int first = 0, count = 0;  // characters, the closing line break included
  float width = 0;
  LineMetrics metrics;
  float baseline = 0;
};

// Whether the line breaker may break after this character.
inline bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x200B; }

// Breaks chars into lines and sets every character's line and pen position.
// An empty line takes its height from metrics[emptyLineMetrics]. An empty text has no lines.
void ArrangeText(std::vector<LayoutChar>& chars, const std::vector<LineMetrics>& metrics, int emptyLineMetrics,
                 Rect rect, TextAnchor alignment, bool wrap, std::vector<TextLine>& lines);

}  // namespace engine
