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
  // A picture with an id and no size yet is on its way (the browser fetches some after the first frame):
  // nothing is drawn where it goes until it has come, rather than a plain box.
  if (texture_) {
    const Vec2 ts = ctx.engine.graphics().TextureSize(texture_);
    if (ts.x <= 0 || ts.y <= 0) return;
  }
  Color c = color;
  if (button_ && !button_->interactable) {
    c.r *= button_->disabledTint.r;
    c.g *= button_->disabledTint.g;
    c.b *= button_->disabledTint.b;
    c.a *= button_->disabledTint.a;
  } else if (button_ && scene().pressed() == button_) {
    c.r *= button_->pressedTint.r;
    c.g *= button_->pressedTint.g;
    c.b *= button_->pressedTint.b;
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
  if (border > 0 && texture_) {
    const Vec2 ts = ctx.engine.graphics().TextureSize(texture_);
    if (ts.x >= 2 * border && ts.y >= 2 * border) {
      const float b = std::min({border * borderScale, r.w / 2, r.h / 2});
      const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
      const float ys[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
      const float us[4] = {0, border / ts.x, 1 - border / ts.x, 1};
      const float vs[4] = {1, 1 - border / ts.y, border / ts.y, 0};  // texture rows run downwards
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          ctx.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, c, texture_, {us[i], vs[j]},
                      {us[i + 1], vs[j + 1]});
      return;
    }
  }
  ctx.AddQuad(r, c, texture_);
}

}  // namespace engine
