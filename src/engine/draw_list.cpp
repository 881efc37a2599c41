/*
 * Collects triangles into shared vertex and index arrays, with commands that each cover a run of
 * indices. AddQuad maps a rectangle to pixels and passes it to AddTriangles, which drops what
 * OutsideClip rules out and extends the last command or starts another.
 */
#include "engine/draw_list.h"

#include <cmath>

namespace engine {

bool DrawList::OutsideClip(int clip, const Vertex* v, int vertexCount) const {
  // Without vertices all four flags below would stay true, so that case is answered first.
  if (clip < 0 || clip >= static_cast<int>(clips.size()) || vertexCount <= 0) return false;
  // A pixel of margin: whatever the rules at the edges, nothing of it reaches into the clip.
  const ClipRect& c = clips[static_cast<size_t>(clip)];
  const float x0 = static_cast<float>(c.x) - 1, y0 = static_cast<float>(c.y) - 1;
  const float x1 = static_cast<float>(c.x + c.w) + 1, y1 = static_cast<float>(c.y + c.h) + 1;
  bool left = true, right = true, above = true, below = true;
  for (int i = 0; i < vertexCount; ++i) {
    const Vec2 p = v[i].position;
    // A clip with x 10 and w 20 gives bounds 9 and 31: vertices at 5 and 8 are left of it, 5 and
    // 40 are not. Triangles passing a corner diagonally may be kept.
    left = left && p.x < x0;
    right = right && p.x > x1;
    above = above && p.y < y0;
    below = below && p.y > y1;
  }
  return left || right || above || below;
}

void DrawList::AddTriangles(TextureId texture, int clip, const Vertex* v, int vertexCount, const int* idx,
                            int indexCount) {
  if (indexCount <= 0 || OutsideClip(clip, v, vertexCount)) return;
  // Taken before the insert: with 8 vertices present, index 2 is stored as 10.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), v, v + vertexCount);
  // Only the last command is extended, so drawing order holds.
  if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip)
    commands.push_back({texture, clip, static_cast<int>(indices.size()), 0});
  for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
  commands.back().indexCount += indexCount;
}

float PixelsPerUnit(const Affine2D& m) {
  // a = 3, b = 4 gives 5; a zero length gives 1.
  const float s = std::sqrt(m.a * m.a + m.b * m.b);
  return s > 0 ? s : 1.0f;
}

void DrawContext::AddQuad(Rect r, Color color, TextureId texture, Vec2 uv0, Vec2 uv1) const {
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const Vertex v[4] = {
      {localToPixel.Apply({r.x, r.y}), color, {uv0.x, uv0.y}},
      {localToPixel.Apply({r.x + r.w, r.y}), color, {uv1.x, uv0.y}},
      {localToPixel.Apply({r.x + r.w, r.y + r.h}), color, {uv1.x, uv1.y}},
      {localToPixel.Apply({r.x, r.y + r.h}), color, {uv0.x, uv1.y}},
  };
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(texture, clip, v, 4, kIdx, 6);
}

}  // namespace engine
