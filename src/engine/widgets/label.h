// A plain text label: UTF-8 text laid out in its rectangle with word wrap,
// line breaks and alignment, in one font, size and colour. It shares the
// rich-text label's layout (without markup) and, like it, lays its text out
// again only when the text, its rectangle or a setting changed.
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

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) {
    if (text != text_) text_.assign(text);
  }

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
  const std::string* shownText() const override { return &text_; }
  // The laid-out text as last drawn.
  const TextInfo& textInfo() const { return geometry_.info(); }

 private:
  std::string text_;
  mutable TextGeometry geometry_;  // a cache of what the settings above give
};

}  // namespace engine
