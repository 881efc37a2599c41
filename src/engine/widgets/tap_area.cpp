/*
 * Grows a rectangle about its centre to a minimum size; larger sides stay unchanged.
 */
#include "engine/widgets/tap_area.h"

#include <algorithm>

namespace engine {

Rect TapArea::Area(const Rect& rect) const {
  const float w = std::max(rect.w, minSize.x), h = std::max(rect.h, minSize.y);
  return {rect.x - (w - rect.w) / 2, rect.y - (h - rect.h) / 2, w, h};
}

}  // namespace engine
