#include "engine/widgets/scroll_rect.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

float ScrollRect::maxScroll() const {
  if (!content) return 0;
  return std::max(0.0f, content->RectSize().y - object().RectSize().y);
}

float ScrollRect::scroll() const { return content ? content->rect.anchoredPosition.y : 0; }

void ScrollRect::SetScroll(float units) {
  if (content) content->rect.anchoredPosition.y = std::clamp(units, 0.0f, maxScroll());
}

void ScrollRect::OnEnable() { SetScroll(scroll()); }

bool ScrollRect::OnPointerDrag(Vec2 worldPoint) {
  if (!content) return false;
  // A drag reports its press point and where the pointer is now, every frame it
  // moves; another press point, or a pause of more than a frame, is a new drag.
  const long frame = engine().time().frameCount;
  const float scale = object().LossyScale().y;
  const float unit = scale > 0 ? scale : 1;
  const float pressY = scene().dragPressWorld().y;
  if (!dragging_ || pressY != dragStartY_ || frame > lastDragFrame_ + 1) {
    dragStartY_ = pressY;
    scrollAtStart_ = scroll();
  }
  dragging_ = true;
  lastDragFrame_ = frame;
  SetScroll(scrollAtStart_ + (worldPoint.y - dragStartY_) / unit);
  return true;
}

bool ScrollRect::OnScroll(float notches) {
  if (!content) return false;
  SetScroll(scroll() - notches * notchUnits);  // turned away: the earlier rows come back
  return true;
}

void ScrollRect::OnCloned(const CloneMap& map) {
  if (auto it = map.find(content); it != map.end()) content = it->second;
}

}  // namespace engine
