#include "platform/frame_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);  // rounds half away from zero, as lround: v * 255 is below 255
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Beyond this a coordinate is left to SDL's triangles.
constexpr float kFar = 1 << 24;

// The pixel edge SDL's triangles put at a coordinate.
bool PixelEdge(float v, int& out) {
  if (!(std::fabs(v) < kFar)) return false;  // also NaN
  out = static_cast<int>(std::floor(v));
  return true;
}

// A texel edge: the coordinate times the texture's size, when it is a whole texel.
bool TexelEdge(float uv, int size, int& out) {
  const float t = uv * static_cast<float>(size);
  if (!(std::fabs(t) < kFar)) return false;
  const float whole = std::round(t);
  if (std::fabs(t - whole) > 1e-3f || whole < 0 || whole > static_cast<float>(size)) return false;
  out = static_cast<int>(whole);
  return true;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SDL_Color ToSdlColor(const engine::Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_Rect FramePieces::Visible(SDL_Rect r, const SDL_Rect* clip) const {
  r = Intersect(r, {0, 0, width, height});
  return clip ? Intersect(r, *clip) : r;
}

void FramePieces::Build(const engine::DrawList& list, int w, int h, const Resolver& resolve, bool rectangles) {
  width = w;
  height = h;
  skipped = 0;
  smoothing_ = rectangles;
  clear = ToSdlColor(list.clearColor);
  pieces.clear();
  vertices.resize(list.vertices.size());
  for (size_t i = 0; i < list.vertices.size(); ++i) {
    const engine::Vertex& v = list.vertices[i];
    vertices[i] = {{v.position.x, v.position.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}};
  }
  indices = list.indices;
  const int vertexCount = static_cast<int>(vertices.size());
  const int indexTotal = static_cast<int>(indices.size());

  for (const engine::DrawCommand& cmd : list.commands) {
    const int count = cmd.indexCount - cmd.indexCount % 3;
    if (count <= 0) continue;
    if (cmd.firstIndex < 0 || cmd.firstIndex > indexTotal - count) {
      ++skipped;
      continue;
    }
    // SDL draws nothing of a call with an index out of range; so does this.
    const int* idx = indices.data() + cmd.firstIndex;
    if (std::any_of(idx, idx + count, [&](int i) { return i < 0 || i >= vertexCount; })) {
      ++skipped;
      continue;
    }
    const bool clipped = cmd.clip >= 0 && cmd.clip < static_cast<int>(list.clips.size());
    SDL_Rect clipRect{};
    if (clipped) {
      const engine::ClipRect& c = list.clips[static_cast<size_t>(cmd.clip)];
      if (c.w <= 0 || c.h <= 0) continue;  // clipped away entirely
      clipRect = {c.x, c.y, c.w, c.h};
    }
    const SDL_Rect* clip = clipped ? &clipRect : nullptr;
    SDL_Texture* texture = cmd.texture ? resolve(cmd.texture) : nullptr;

    // Rectangles come out as they are found; the triangles between them stay one run.
    int runStart = 0;
    for (int t = 0; t < count;) {
      Piece rect;
      bool drawsNothing = false;
      if (rectangles && t + 6 <= count && RectangleOf(texture, clip, idx + t, rect, drawsNothing)) {
        if (t > runStart) AddTriangles(texture, clip, cmd.firstIndex + runStart, t - runStart);
        if (!drawsNothing) pieces.push_back(rect);
        t += 6;
        runStart = t;
      } else {
        t += 3;
      }
    }
    if (count > runStart) AddTriangles(texture, clip, cmd.firstIndex + runStart, count - runStart);
  }
}

void FramePieces::AddTriangles(SDL_Texture* texture, const SDL_Rect* clip, int firstIndex, int indexCount) {
  // Slanted quads (a swinging title's letters) are smoothed one by one: their own boxes hold far fewer
  // pixels than the run's.
  if (smoothing_ && texture && indexCount > 6 && indexCount % 6 == 0 && Slanted(firstIndex, indexCount)) {
    for (int q = firstIndex; q < firstIndex + indexCount; q += 6) AddRun(texture, clip, q, 6);
    return;
  }
  AddRun(texture, clip, firstIndex, indexCount);
}

void FramePieces::AddRun(SDL_Texture* texture, const SDL_Rect* clip, int firstIndex, int indexCount) {
  // The corners' box with a pixel of margin, whatever SDL's rules at the edges; a corner that is
  // not a number takes the whole screen.
  const float limitX = static_cast<float>(width) + 2, limitY = static_cast<float>(height) + 2;
  float x0 = limitX, y0 = limitY, x1 = -2, y1 = -2;
  for (int i = firstIndex; i < firstIndex + indexCount; ++i) {
    const SDL_FPoint& p = vertices[static_cast<size_t>(indices[static_cast<size_t>(i)])].position;
    if (!(p.x == p.x && p.y == p.y)) {
      x0 = y0 = -2, x1 = limitX, y1 = limitY;
      break;
    }
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const auto edge = [](float v, float lo, float hi) { return static_cast<int>(std::floor(std::clamp(v, lo, hi))); };
  const int bx0 = edge(x0, -2, limitX) - 1, by0 = edge(y0, -2, limitY) - 1;
  const int bx1 = edge(x1, -2, limitX) + 2, by1 = edge(y1, -2, limitY) + 2;
  Piece piece;
  piece.kind = Piece::Kind::Triangles;
  piece.texture = texture;
  piece.clipped = clip != nullptr;
  if (clip) piece.clip = *clip;
  piece.firstIndex = firstIndex;
  piece.indexCount = indexCount;
  const SDL_Rect whole{bx0, by0, std::max(0, bx1 - bx0), std::max(0, by1 - by0)};
  piece.bounds = Visible(whole, clip);
  piece.smooth = smoothing_ && texture && SDL_RectEquals(&whole, &piece.bounds) && piece.bounds.w > 0 &&
                 static_cast<long long>(piece.bounds.w) * piece.bounds.h <= kMaxSmoothPixels &&
                 Slanted(firstIndex, indexCount);
  pieces.push_back(piece);
}

bool FramePieces::Slanted(int firstIndex, int indexCount) const {
  constexpr float kStraight = 1e-3f;
  for (int t = firstIndex; t + 3 <= firstIndex + indexCount; t += 3)
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint& a = vertices[static_cast<size_t>(indices[static_cast<size_t>(t + k)])].position;
      const SDL_FPoint& b = vertices[static_cast<size_t>(indices[static_cast<size_t>(t + (k + 1) % 3)])].position;
      const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
      // A triangle's diagonal is slanted too: only a side that is neither across nor up counts when
      // the triangle's other two sides are straight (half of a rectangle).
      if (dx > kStraight && dy > kStraight) {
        const SDL_FPoint& c = vertices[static_cast<size_t>(indices[static_cast<size_t>(t + (k + 2) % 3)])].position;
        const bool bStraight = std::fabs(b.x - c.x) <= kStraight || std::fabs(b.y - c.y) <= kStraight;
        const bool cStraight = std::fabs(c.x - a.x) <= kStraight || std::fabs(c.y - a.y) <= kStraight;
        if (!(bStraight && cStraight)) return true;
      }
    }
  return false;
}

bool FramePieces::RectangleOf(SDL_Texture* texture, const SDL_Rect* clip, const int* tri, Piece& piece,
                              bool& drawsNothing) const {
  // The two triangles share exactly two corners, the rectangle's diagonal.
  const int a[3] = {tri[0], tri[1], tri[2]}, b[3] = {tri[3], tri[4], tri[5]};
  int shared[2], sharedCount = 0, onlyA = -1, onlyB = -1;
  for (int i : a) {
    const bool inB = i == b[0] || i == b[1] || i == b[2];
    if (inB && sharedCount < 2) shared[sharedCount++] = i;
    else if (!inB) onlyA = i;
  }
  for (int i : b)
    if (i != a[0] && i != a[1] && i != a[2]) onlyB = i;
  if (sharedCount != 2 || onlyA < 0 || onlyB < 0 || a[0] == a[1] || a[1] == a[2] || a[0] == a[2] ||
      b[0] == b[1] || b[1] == b[2] || b[0] == b[2])
    return false;
  const SDL_Vertex& p = vertices[static_cast<size_t>(shared[0])];
  const SDL_Vertex& q = vertices[static_cast<size_t>(shared[1])];
  const SDL_Vertex* r = &vertices[static_cast<size_t>(onlyA)];
  const SDL_Vertex* s = &vertices[static_cast<size_t>(onlyB)];
  if (!SameColor(p.color, q.color) || !SameColor(p.color, r->color) || !SameColor(p.color, s->color)) return false;
  // r and s are the other two corners: (p.x, q.y) and (q.x, p.y), in either order.
  if (r->position.x != p.position.x) std::swap(r, s);
  if (r->position.x != p.position.x || r->position.y != q.position.y || s->position.x != q.position.x ||
      s->position.y != p.position.y)
    return false;
  // Pixel edges; left/top is the corner with the smaller coordinate.
  const SDL_Vertex& left = p.position.x <= q.position.x ? p : q;
  const SDL_Vertex& right = &left == &p ? q : p;
  const SDL_Vertex& top = p.position.y <= q.position.y ? p : q;
  const SDL_Vertex& bottom = &top == &p ? q : p;
  int px0, px1, py0, py1;
  if (!PixelEdge(left.position.x, px0) || !PixelEdge(right.position.x, px1) || !PixelEdge(top.position.y, py0) ||
      !PixelEdge(bottom.position.y, py1))
    return false;

  piece.texture = texture;
  piece.clipped = clip != nullptr;
  if (clip) piece.clip = *clip;
  piece.color = p.color;
  piece.dst = {px0, py0, px1 - px0, py1 - py0};
  if (texture) {
    // u follows x alone and v follows y alone, growing with them (no turn, no mirror), on whole texels.
    const SDL_Vertex& rs = *r;  // at (p.x, q.y)
    const SDL_Vertex& ss = *s;  // at (q.x, p.y)
    if (rs.tex_coord.x != p.tex_coord.x || rs.tex_coord.y != q.tex_coord.y || ss.tex_coord.x != q.tex_coord.x ||
        ss.tex_coord.y != p.tex_coord.y)
      return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    int sx0, sx1, sy0, sy1;
    if (!TexelEdge(left.tex_coord.x, tw, sx0) || !TexelEdge(right.tex_coord.x, tw, sx1) ||
        !TexelEdge(top.tex_coord.y, th, sy0) || !TexelEdge(bottom.tex_coord.y, th, sy1))
      return false;
    if (px1 > px0 && py1 > py0 && (sx1 <= sx0 || sy1 <= sy0)) return false;
    piece.kind = Piece::Kind::Copy;
    piece.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    if (IsScaled(piece) && static_cast<long long>(piece.dst.w) * piece.dst.h > kMaxScaledPixels) return false;
  } else {
    // SDL blends a translucent fill otherwise than its triangles: those stay triangles.
    if (p.color.a != 255) return false;
    piece.kind = Piece::Kind::Fill;
  }
  drawsNothing = piece.dst.w <= 0 || piece.dst.h <= 0;  // covers no pixel
  piece.bounds = Visible(piece.dst, clip);
  return true;
}

bool FramePieces::Same(const Piece& a, const FramePieces& other, const Piece& b) const {
  if (a.kind != b.kind || a.texture != b.texture || a.clipped != b.clipped || a.smooth != b.smooth) return false;
  if (a.clipped && !SameRect(a.clip, b.clip)) return false;
  if (a.kind != Piece::Kind::Triangles)
    return SameRect(a.dst, b.dst) && SameRect(a.src, b.src) && SameColor(a.color, b.color);
  if (a.indexCount != b.indexCount) return false;
  for (int k = 0; k < a.indexCount; ++k) {
    const SDL_Vertex& va = vertices[static_cast<size_t>(indices[static_cast<size_t>(a.firstIndex + k)])];
    const SDL_Vertex& vb = other.vertices[static_cast<size_t>(other.indices[static_cast<size_t>(b.firstIndex + k)])];
    if (!SameVertex(va, vb)) return false;
  }
  return true;
}

}  // namespace platform
