/*
 * Joins a label's public settings to its cached geometry. Draw refreshes that cache only if an
 * input changed, while ForceMeshUpdate rebuilds it at once from the object's own rectangle and
 * scale.
 */
#include "engine/text/rich_text_label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

TextSettings RichTextLabel::Settings() const {
  TextSettings s;
  // The family is a view into font, so the result must not outlive a change to that string.
  s.family = font;
  s.fontSize = fontSize;
  s.color = color;
  s.bold = bold;
  s.italic = italic;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = richText;
  return s;
}

Rect RichTextLabel::TextRect(const Rect& r) const {
  if (margin <= 0) return r;
  // Each inset stops at half the side, so the size can't go negative: margin 10 in a width of 12
  // leaves width 0 at the middle.
  const float mx = std::min(margin, r.w / 2), my = std::min(margin, r.h / 2);
  return {r.x + mx, r.y + my, r.w - 2 * mx, r.h - 2 * my};
}

void RichTextLabel::ForceMeshUpdate() {
  geometry_.Rebuild(text_, Settings(), TextRect(object().LocalRect()), PixelsPerUnit(object().LocalToWorld()), engine().graphics());
}

void RichTextLabel::UpdateGeometry(const TextMesh& mesh, int materialIndex) {
  auto& meshes = geometry_.info().meshInfo;
  if (materialIndex < 0 || materialIndex >= static_cast<int>(meshes.size())) return;
  TextMesh& target = meshes[materialIndex].mesh;
  if (&target != &mesh) target = mesh;
}

void RichTextLabel::Draw(DrawContext& ctx) const {
  geometry_.Refresh(text_, Settings(), TextRect(ctx.rect), ctx.PixelScale(), ctx.engine.graphics());
  geometry_.Draw(ctx);
}

}  // namespace engine
