#include "engine/widgets/slider.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/object.h"

namespace engine {

void Slider::SetValueWithoutNotify(float v) { value_ = std::clamp(v, minValue, maxValue); }

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Draw(DrawContext& ctx) const {
  const Rect r = ctx.rect;
  const float span = maxValue - minValue;
  const float t = span > 0 ? (value_ - minValue) / span : 0;
  const float trackH = r.h * 0.3f;
  const Rect track{r.x, r.y + (r.h - trackH) / 2, r.w, trackH};
  ctx.AddQuad(track, trackColor);
  ctx.AddQuad({track.x, track.y, track.w * t, track.h}, fillColor);
  const float hw = r.h * 0.8f;
  ctx.AddQuad({r.x + r.w * t - hw / 2, r.y + (r.h - hw) / 2, hw, hw}, handleColor);
}

bool Slider::OnPointerClick(Vec2 worldPoint) {
  if (!interactable) return false;
  const Vec2 local = object().LocalToWorld().Inverse().Apply(worldPoint);
  const Rect r = object().LocalRect();
  if (r.w <= 0) return true;
  SetValue(minValue + (maxValue - minValue) * std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f));
  return true;
}

}  // namespace engine
