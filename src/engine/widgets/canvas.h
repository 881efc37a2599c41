// The interface's root: a Canvas sizes its object to the screen (between the
// scene's screen insets, which a banner advert takes), and a
// CanvasScaler picks the scale from a reference resolution, blending between
// fitting the width and fitting the height by matchWidthOrHeight (in log2
// space, as engines usually do).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match)
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match);

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";
  float scaleFactor = 1;
  void Awake() override;
};

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  static constexpr const char* kTypeName = "CanvasScaler";
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 fits the width, 1 the height

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  // Recomputes the canvas scale for the current screen.
  void Apply();
};

}  // namespace engine
