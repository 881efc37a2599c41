/*
 * Keeps a laid-out text together with the inputs it came from, and lays it out again when they no
 * longer match. Refresh asks Unchanged and calls Rebuild on a difference; Rebuild runs the
 * generator and records the new inputs. Draw doesn't check for changes, so a Refresh or Rebuild
 * must come first, and vertices moved in between are drawn where they were put.
 */
#include "engine/text/text_geometry.h"

#include <cmath>

namespace engine {

namespace {

// False when either value is NaN, which makes the caller lay out again.
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

bool TextGeometry::Unchanged(std::string_view text, const TextSettings& s, Rect rect, float pixelsPerUnit,
                             const Graphics& graphics) const {
  if (!laidOut_ || &graphics != graphics_ || text != text_ || s.family != family_) return false;
  const TextSettings& o = settings_;
  if (s.fontSize != o.fontSize || !(s.color == o.color) || s.bold != o.bold || s.italic != o.italic ||
      s.alignment != o.alignment || s.wrap != o.wrap || s.richText != o.richText)
    return false;
  // Differences are taken from the last layout, not the last frame, so a slow drift of the
  // rectangle adds up until it passes this limit.
  constexpr float kUnits = 1e-3f;
  if (!Near(rect.x, rect_.x, kUnits) || !Near(rect.y, rect_.y, kUnits) || !Near(rect.w, rect_.w, kUnits) ||
      !Near(rect.h, rect_.h, kUnits))
    return false;
  // The tolerance is relative: at a scale of 2 a change of up to 0.0002 passes.
  if (!Near(pixelsPerUnit, pixelsPerUnit_, pixelsPerUnit_ * 1e-4f)) return false;
  // A font whose atlas was replaced or has grown has moved its glyphs' corners.
  for (const MeshInfo& m : info_.meshInfo)
    if (m.font && (m.font->atlas() != m.atlas || !(graphics.TextureSize(m.atlas) == m.atlasSize))) return false;
  return true;
}

bool TextGeometry::Refresh(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
                           Graphics& graphics) {
  if (Unchanged(text, settings, rect, pixelsPerUnit, graphics)) return false;
  Rebuild(text, settings, rect, pixelsPerUnit, graphics);
  return true;
}

void TextGeometry::Rebuild(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
                           Graphics& graphics) {
  generator_.Generate(text, settings, rect, pixelsPerUnit, graphics, info_);
  ++layoutCount_;
  laidOut_ = true;
  text_.assign(text);
  family_.assign(settings.family);
  settings_ = settings;
  // Left in place, the view would point into the caller's string, which may change or go away
  // before the next comparison.
  settings_.family = {};  // family_ holds it
  rect_ = rect;
  pixelsPerUnit_ = pixelsPerUnit;
  graphics_ = &graphics;
}

void TextGeometry::Draw(DrawContext& ctx) const {
  if (ctx.alpha <= 0.0f) return;
  for (const MeshInfo& m : info_.meshInfo) {
    const TextMesh& mesh = m.mesh;
    const size_t n = mesh.vertices.size();
    // Extra texture coordinates or colours do no harm, but too few would be read past their end
    // below.
    if (n == 0 || !m.font || mesh.uv.size() < n || mesh.colors.size() < n) continue;
    // A mesh handed in from outside may not match its triangles: draw none of it then.
    bool valid = mesh.triangles.size() % 3 == 0;
    for (size_t i = 0; valid && i < mesh.triangles.size(); ++i)
      valid = mesh.triangles[i] >= 0 && static_cast<size_t>(mesh.triangles[i]) < n;
    if (!valid || mesh.triangles.empty()) continue;
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      Color c = mesh.colors[i];
      // The fade goes into a copy, so the mesh keeps its own alpha and repeated draws don't darken
      // it step by step.
      c.a *= ctx.alpha;
      scratch_[i] = {ctx.localToPixel.Apply({mesh.vertices[i].x, mesh.vertices[i].y}), c, mesh.uv[i]};
    }
    ctx.list.AddTriangles(m.font->atlas(), ctx.clip, scratch_.data(), static_cast<int>(n), mesh.triangles.data(),
                          static_cast<int>(mesh.triangles.size()));
  }
}

}  // namespace engine
