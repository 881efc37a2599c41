// A rich-text label: UTF-8 text with a small markup (<b>, <i>,
// <color=#RRGGBB>, <size=N>, see markup.h) laid out in its rectangle with
// word wrap, line breaks and alignment, drawn from the glyph atlases of its
// fonts. Its geometry can be read and changed (see text_info.h): animated
// text rebuilds it with ForceMeshUpdate, moves the vertices and hands the
// meshes back with UpdateGeometry.
//
// The label lays its text out again only when the text, its rectangle, its
// pixel scale or a setting changed (checked when it draws), or when
// ForceMeshUpdate asks for it; otherwise it draws its meshes as they are.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/text/text_geometry.h"

namespace engine {

class RichTextLabel : public ComponentOf<RichTextLabel> {
 public:
  static constexpr const char* kTypeName = "RichTextLabel";

  float fontSize = 48;  // interface units
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool italic = false;
  bool wrap = true;
  bool richText = true;  // off: tags show as text
  std::string font = "default";
  bool raycastTarget = false;
  float margin = 0;  // the text keeps this far inside its rectangle on every side

  const std::string& text() const { return text_; }
  // Only a different text marks the label for a new layout.
  void SetText(std::string_view text) {
    if (text != text_) text_.assign(text);
  }

  // --- geometry ---
  // Lays the current text out now, into fresh unmoved vertex arrays and meshes.
  void ForceMeshUpdate();
  const TextInfo& textInfo() const { return geometry_.info(); }
  TextInfo& textInfo() { return geometry_.info(); }
  // The main mesh: what material 0 draws.
  TextMesh& mesh() { return geometry_.info().meshInfo[0].mesh; }
  // Makes sub-geometry materialIndex draw this mesh (a copy is taken unless it
  // is that material's own mesh). An index out of range is ignored.
  void UpdateGeometry(const TextMesh& mesh, int materialIndex);
  long layoutCount() const { return geometry_.layoutCount(); }

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
  const std::string* shownText() const override { return &text_; }

 private:
  TextSettings Settings() const;
  Rect TextRect(const Rect& rect) const;

  std::string text_;
  mutable TextGeometry geometry_;  // a cache of what the settings above give
};

}  // namespace engine
