// Small value types shared by the whole engine layer: vectors, colours and
// the 2D affine transform used to place interface rectangles.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  // Both fields start at zero, so {} is the origin or an empty size.
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Multiplies x by x and y by y, which turns fractions such as anchors and pivots into lengths.
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color x, Color y) = default;
  // Takes 0xRRGGBB: 0xff8000 gives r 1, g 128/255 (about 0.502), b 0. Bits above the lowest 24 are
  // masked off, so alpha comes only from its own argument.
  static constexpr Color Rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
};

// t is not clamped: from 10 to 20, a t of 1.5 gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

// Maps a point p to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // A positive angle turns counterclockwise with y up: 90 degrees takes (1, 0) to (0, 1), up to
  // rounding.
  static Affine2D RotateDegrees(float deg) {
    const float r = deg * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, since a direction or a distance must not move with the frame's origin.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // this * o: applies o first, then this.
  Affine2D operator*(const Affine2D& o) const {
    // Order matters: Translate({10, 0}) * Scale({2, 2}) takes (1, 1) to (12, 2), the reverse
    // product to (22, 2).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  Affine2D Inverse() const {
    const float det = a * d - b * c;
    // A transform flattened by a zero scale has no inverse; the all-zero result sends every point
    // to the origin instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  // All four edges count as inside, so a point on the shared edge of two touching rectangles is in
  // both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

}  // namespace engine
