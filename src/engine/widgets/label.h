// A plain text label: UTF-8 text laid out in its rectangle with word wrap,
// line breaks and alignment, in one font, size and colour. It shares the
// rich-text label's layout (without markup) and, like it, lays its text out
// again only when the text, its rectangle or a setting changed.
//
// With minFontSize set (above 0), a text that does not fit its rectangle at
// fontSize is drawn at the largest size down to minFontSize, in steps of one
// unit, at which it fits (its lines within the rectangle's width and height);
// a name too long for one line in one language shrinks instead of spilling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/graphics.h"
#include "engine/math.h"
#include "engine/text/text_geometry.h"
#include "engine/text/text_layout.h"

namespace engine {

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
  float minFontSize = 0;  // above 0: shrink to fit, down to this size

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) {
    if (text != text_) text_.assign(text);
  }

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
  const std::string* shownText() const override { return &text_; }
  // The laid-out text as last drawn.
  const TextInfo& textInfo() const { return geometry_.info(); }
  // The size the text was last drawn at (fontSize, or less when it was shrunk to fit).
  float shownFontSize() const { return fittedSize_ > 0 ? fittedSize_ : fontSize; }
  // How many times the text was laid out (each size tried while fitting counts).
  long layoutCount() const { return geometry_.layoutCount(); }

 private:
  std::string text_;
  mutable TextGeometry geometry_;  // a cache of what the settings above give
  // The size found for fontSize and minFontSize as they were then (0: none yet).
  mutable float fittedSize_ = 0, fittedFrom_ = 0, fittedMin_ = 0;
};

}  // namespace engine
