// A widget's laid-out text, kept between frames: laid out again only when
// the text, the rectangle, the pixel scale, a setting, the graphics backend
// or a font's atlas (replaced or grown, which moves the glyphs' corners in
// it) changed, or when asked to. Draws its meshes into a frame's
// draw list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/text/text_generator.h"
#include "engine/text/text_info.h"

namespace engine {

class TextGeometry {
 public:
  // Lays out again when anything it depends on changed; true when it did.
  bool Refresh(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
               Graphics& graphics);
  // Lays out now, whatever changed.
  void Rebuild(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
               Graphics& graphics);
  // Draws every material's mesh with its font's atlas.
  void Draw(DrawContext& ctx) const;

  TextInfo& info() { return info_; }
  const TextInfo& info() const { return info_; }
  // How many times the text was laid out.
  long layoutCount() const { return layoutCount_; }

 private:
  bool Unchanged(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
                 const Graphics& graphics) const;

  TextGenerator generator_;
  TextInfo info_;
  long layoutCount_ = 0;
  bool laidOut_ = false;
  // What the geometry was made from.
  std::string text_, family_;
  TextSettings settings_;
  Rect rect_;
  float pixelsPerUnit_ = 0;
  const Graphics* graphics_ = nullptr;
  mutable std::vector<Vertex> scratch_;
};

}  // namespace engine
