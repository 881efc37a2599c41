// A vertical scroll view: content taller than the view is dragged up and down
// (a drag that starts anywhere on the view, its children included) or moved by
// the mouse wheel, and stays within its ends. The content moves exactly as far as the
// pointer has since its press, whatever the pace; let go while moving, it glides on and
// slows to a stop as a phone's lists do (held still before letting go, it stays), until
// it reaches an end or the pointer holds the view again. Content hangs from the top of the view (anchors and pivot
// at the top); its height is its sizeDelta.y. Clip it with a RectMask on the
// same object.
#pragma once

#include <vector>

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
  bool OnPointerUp(Vec2 worldPoint, bool afterDrag) override;
  void Update() override;
  void OnDisable() override;
  // The glide's speed, in interface units a second (0: still).
  float glideSpeed() const { return glide_; }
  // A notch of the mouse wheel moves the list by notchUnits.
  bool OnScroll(float notches) override;
  float notchUnits = 120;
  void OnEnable() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void Follow(float worldY);
  float ReleaseSpeed() const;

  // The drag being followed: its press point (world y), the scroll then, and the pointer's latest
  // positions (in interface units) with their real times, for its speed when it lets go.
  struct Sample {
    double at;
    float units;
  };
  bool dragging_ = false;
  float dragStartY_ = 0;
  float scrollAtStart_ = 0;
  std::vector<Sample> samples_;
  long lastMoveFrame_ = 0;
  float glide_ = 0;
};

}  // namespace engine
