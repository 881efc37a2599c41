// A vertical scroll view: content taller than the view is dragged up and down
// (a drag that starts anywhere on the view, its children included) or moved by
// the mouse wheel, and stays within its ends. Content hangs from the top of the view (anchors and pivot
// at the top); its height is its sizeDelta.y. Clip it with a RectMask on the
// same object.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class ScrollRect : public ComponentOf<ScrollRect> {
 public:
  static constexpr const char* kTypeName = "ScrollRect";

  Object* content = nullptr;

  // How far the content is scrolled up from its top, in interface units: 0 to maxScroll().
  float scroll() const;
  float maxScroll() const;
  void SetScroll(float units);

  bool IsRaycastTarget() const override { return true; }
  bool OnPointerDrag(Vec2 worldPoint) override;
  // A notch of the mouse wheel moves the list by notchUnits.
  bool OnScroll(float notches) override;
  float notchUnits = 120;
  void OnEnable() override;
  void OnCloned(const CloneMap& map) override;

 private:
  // The drag being followed: its press point (world y) and the scroll then.
  bool dragging_ = false;
  long lastDragFrame_ = -10;
  float dragStartY_ = 0;
  float scrollAtStart_ = 0;
};

}  // namespace engine
