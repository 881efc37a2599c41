/*
 * Keeps a portrait and a landscape rectangle per object and copies the fitting one back when the
 * width crosses the limit.
 */
#include "app/scene/shape_layout.h"

namespace app::scene {

engine::RectTransform& ShapeLayout::Landscape(engine::Object& object, float scale) {
  placements.push_back({&object, object.rect, object.rect, object.localScale.x, scale});
  // Makes the next Apply place this object even if the shape has not changed.
  applied_ = false;
  return placements.back().landscape;
}

void ShapeLayout::Apply() {
  const bool wide = object().RectSize().x >= landscapeWidth;
  if (applied_ && wide == landscape_) return;
  landscape_ = wide;
  applied_ = true;
  for (const Placement& p : placements) {
    if (!p.object) continue;
    p.object->rect = wide ? p.landscape : p.portrait;
    const float s = wide ? p.landscapeScale : p.portraitScale;
    p.object->localScale = {s, s, 1};
  }
  // Called last, since a handler may read the rectangles just set.
  if (onSwitch) onSwitch(wide);
}

}  // namespace app::scene
