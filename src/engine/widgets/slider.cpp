#include "engine/widgets/slider.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/object.h"

namespace engine {

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, minValue, maxValue);
  PlaceParts();
}

float Slider::Fraction() const {
  const float span = maxValue - minValue;
  return span > 0 ? (value_ - minValue) / span : 0;
}

void Slider::PlaceParts() {
  const float t = Fraction();
  if (fillRect) fillRect->rect.anchorMax.x = t;
  if (handleRect) handleRect->rect.anchorMin.x = handleRect->rect.anchorMax.x = t;
}

void Slider::OnCloned(const CloneMap& map) {
  for (Object** part : {&fillRect, &handleRect}) {
    auto it = *part ? map.find(*part) : map.end();
    if (it != map.end()) *part = it->second;
  }
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Draw(DrawContext& ctx) const {
  if (fillRect || handleRect) return;  // its pictures draw it
  const Rect r = ctx.rect;
  const float t = Fraction();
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

bool Slider::OnFocusKey(Key key) {
  const float step = (maxValue - minValue) / 10;
  switch (key) {
    case Key::Left:
      SetValue(value_ - step);
      return true;
    case Key::Right:
      SetValue(value_ + step);
      return true;
    case Key::Enter:
    case Key::Space:
      return true;
    default:
      return false;
  }
}

}  // namespace engine
