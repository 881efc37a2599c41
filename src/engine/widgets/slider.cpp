/*
 * Keeps a value within a range and shows it either by moving the anchors of two child objects or
 * by drawing plain bars. Taps, drags and arrow keys all end in SetValue, which lets
 * SetValueWithoutNotify clamp and place the parts, then fires the event only if the stored value
 * changed. Hit testing and the drawn bounds share one handle box, so both count the part of a
 * handle that hangs over the track's ends.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_list.h"
#include "engine/object.h"

namespace engine {

// minValue must not be above maxValue, since std::clamp has no defined result for a reversed
// range.
void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, minValue, maxValue);
  PlaceParts();
}

float Slider::Fraction() const {
  const float span = maxValue - minValue;
  // An empty range gives 0 instead of a division by zero.
  return span > 0 ? (value_ - minValue) / span : 0;
}

void Slider::PlaceParts() {
  const float t = Fraction();
  if (fillRect) fillRect->rect.anchorMax.x = t;
  if (handleRect) handleRect->rect.anchorMin.x = handleRect->rect.anchorMax.x = t;
}

void Slider::OnCloned(const CloneMap& map) {
  // A part that is null or not in the map keeps its pointer.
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

bool Slider::HandleBox(Rect& box) const {
  if (!handleRect || !handleRect->activeSelf()) return false;
  const Rect h = handleRect->LocalRect();
  const Affine2D toSlider = handleRect->LocalToParent();
  // Two opposite corners are enough, but a negative scale swaps them, hence the min and abs below.
  const Vec2 a = toSlider.Apply({h.x, h.y}), b = toSlider.Apply({h.x + h.w, h.y + h.h});
  box = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  return true;
}

bool Slider::HitTest(Vec2 local, const Rect& rect) const {
  Rect h;
  return rect.Contains(local) || (HandleBox(h) && h.Contains(local));
}

Rect Slider::DrawnRect(const Rect& rect) const {
  Rect h;
  if (!HandleBox(h)) return rect;
  const float x0 = std::min(rect.x, h.x), y0 = std::min(rect.y, h.y);
  const float x1 = std::max(rect.x + rect.w, h.x + h.w), y1 = std::max(rect.y + rect.h, h.y + h.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Slider::OnPointerClick(Vec2 worldPoint) {
  if (!interactable) return false;
  const Vec2 local = object().LocalToWorld().Inverse().Apply(worldPoint);
  const Rect r = object().LocalRect();
  // Without a width there is no position to work out: the tap is taken and the value stays.
  if (r.w <= 0) return true;
  // With r.x = -100, r.w = 200 and a range of 0 to 10, a tap at local.x = 50 gives 0.75 and so
  // 7.5.
  SetValue(minValue + (maxValue - minValue) * std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f));
  return true;
}

bool Slider::OnFocusKey(Key key) {
  // SetValue clamps the step: in a range of 0 to 1, right from 0.95 stops at 1, and a further
  // press fires no event.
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
