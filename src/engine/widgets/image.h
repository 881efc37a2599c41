// A picture (or a plain coloured rectangle when it has no sprite) filling its
// object's rectangle; nothing while its picture is on its way. It catches taps
// unless raycastTarget is off.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class Button;

class Image : public ComponentOf<Image> {
 public:
  static constexpr const char* kTypeName = "Image";

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  bool preserveAspect = false;
  // Nine-slice: this many texture pixels at each edge keep their size (times
  // borderScale interface units a pixel) while the middle stretches.
  float border = 0;
  float borderScale = 1;

  // Asset path of the picture; empty draws plain colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string assetPath);

  void Awake() override;
  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }

 private:
  std::string sprite_;
  mutable TextureId texture_ = 0;
  mutable bool loaded_ = false;
  const Button* button_ = nullptr;  // tints the picture when not interactable
};

}  // namespace engine
