#include "app/scene/shape_layout.h"

namespace app::scene {

engine::RectTransform& ShapeLayout::Landscape(engine::Object& object) {
  placements.push_back({&object, object.rect, object.rect});
  applied_ = false;
  return placements.back().landscape;
}

void ShapeLayout::Apply() {
  const bool wide = object().RectSize().x >= landscapeWidth;
  if (applied_ && wide == landscape_) return;
  landscape_ = wide;
  applied_ = true;
  for (const Placement& p : placements)
    if (p.object) p.object->rect = wide ? p.landscape : p.portrait;
}

}  // namespace app::scene
