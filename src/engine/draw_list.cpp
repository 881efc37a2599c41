#include "engine/draw_list.h"

#include <cmath>

namespace engine {

void DrawList::AddTriangles(TextureId texture, int clip, const Vertex* v, int vertexCount, const int* idx,
                            int indexCount) {
  if (indexCount <= 0) return;
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), v, v + vertexCount);
  if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip)
    commands.push_back({texture, clip, static_cast<int>(indices.size()), 0});
  for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
  commands.back().indexCount += indexCount;
}

float PixelsPerUnit(const Affine2D& m) {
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
