// A plain text label: UTF-8 text laid out in its rectangle with word wrap,
// line breaks and alignment, in one font, size and colour.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/graphics.h"
#include "engine/math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Label : public ComponentOf<Label> {
 public:
  static constexpr const char* kTypeName = "Label";

  float fontSize = 48;  // in interface units
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  std::string font = "default";
  bool raycastTarget = false;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
  const std::string* shownText() const override { return &text_; }

 private:
  std::string text_;
};

// Glyph placement of a laid-out plain text, in the label's frame (y up).
struct PlacedGlyph {
  char32_t codePoint;
  Rect quad;
  const Glyph* glyph;
};
// Lays out text in rect with font metrics given in pixels at the font's size,
// scaled by unitsPerPixel into the label's frame.
std::vector<PlacedGlyph> LayoutPlainText(std::u32string_view text, Font& font, float unitsPerPixel, Rect rect,
                                         TextAnchor alignment, bool wrap);

}  // namespace engine
