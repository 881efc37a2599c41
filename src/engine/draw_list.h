// What a frame draws: textured, coloured triangles in screen pixels (y down),
// grouped into commands by texture and clip rectangle. The platform renderer
// turns it into draw calls; tests can read it directly.
#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

using TextureId = int;  // 0 draws plain colour

struct Vertex {
  Vec2 position;  // pixels, y down
  Color color;
  Vec2 uv;
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // pixels, y down
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawCommand {
  TextureId texture = 0;
  int clip = -1;  // index into clips, -1 for none
  int firstIndex = 0;
  int indexCount = 0;
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCommand> commands;
  std::vector<ClipRect> clips;
  Color clearColor = Color::Rgb(0x202020);

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clips.clear();
  }
  // Appends triangles; indices are relative to the given vertices. Triangles whose vertices all lie
  // beyond one side of their clip rectangle would draw nothing: they are left out.
  void AddTriangles(TextureId texture, int clip, const Vertex* v, int vertexCount, const int* idx, int indexCount);
  // Whether every vertex lies beyond one side of the clip rectangle (false for no clip).
  bool OutsideClip(int clip, const Vertex* v, int vertexCount) const;
  // The same picture, drawn the same way.
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

class Engine;

// Screen pixels per unit of a frame that this transform maps to the screen.
float PixelsPerUnit(const Affine2D& toScreen);

// Handed to each widget's Draw: where its frame lies on screen.
struct DrawContext {
  DrawList& list;
  Engine& engine;
  Affine2D localToPixel;  // the widget object's frame to screen pixels
  float alpha = 1.0f;     // inherited alpha of the object
  int clip = -1;
  Rect rect;              // the object's rectangle in its own frame

  // Screen pixels per unit of the object's frame (for crisp text).
  float PixelScale() const { return PixelsPerUnit(localToPixel); }

  // A quad covering r (in the object's frame), with uv corners uv0 (bottom-left) and uv1 (top-right).
  void AddQuad(Rect r, Color color, TextureId texture = 0, Vec2 uv0 = {0, 1}, Vec2 uv1 = {1, 0}) const;
};

}  // namespace engine
