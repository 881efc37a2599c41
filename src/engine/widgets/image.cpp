#include "engine/widgets/image.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets/button.h"

namespace engine {

void Image::SetSprite(std::string assetPath) {
  if (assetPath == sprite_) return;
  sprite_ = std::move(assetPath);
  loaded_ = false;
  texture_ = 0;
}

void Image::Awake() { button_ = object().GetComponent<Button>(); }

void Image::Draw(DrawContext& ctx) const {
  if (!loaded_ && !sprite_.empty()) {
    texture_ = ctx.engine.graphics().LoadTexture(sprite_);
    loaded_ = true;
  }
  Color c = color;
  if (button_ && !button_->interactable) {
    c.r *= button_->disabledTint.r;
    c.g *= button_->disabledTint.g;
    c.b *= button_->disabledTint.b;
    c.a *= button_->disabledTint.a;
  }
  Rect r = ctx.rect;
  if (preserveAspect && texture_) {
    const Vec2 ts = ctx.engine.graphics().TextureSize(texture_);
    if (ts.x > 0 && ts.y > 0) {
      const float s = std::min(r.w / ts.x, r.h / ts.y);
      const float w = ts.x * s, h = ts.y * s;
      r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
  }
  ctx.AddQuad(r, c, texture_);
}

}  // namespace engine
