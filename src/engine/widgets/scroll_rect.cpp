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
  // Drags arrive every frame the pointer is held and moving; a gap of more
  // than a frame starts a new one.
  const long frame = engine().time().frameCount;
  const float scale = object().LossyScale().y;
  const float y = worldPoint.y / (scale > 0 ? scale : 1);
  if (!dragging_ || frame > lastDragFrame_ + 1) {
    dragStartY_ = y;
    scrollAtStart_ = scroll();
  }
  dragging_ = true;
  lastDragFrame_ = frame;
  SetScroll(scrollAtStart_ + (y - dragStartY_));
  return true;
}

void ScrollRect::OnCloned(const CloneMap& map) {
  if (auto it = map.find(content); it != map.end()) content = it->second;
}

}  // namespace engine
