/*
 * Computes the interface scale and passes it to the canvas object. CanvasScaler repeats this on
 * each Update, so it follows a change of the canvas area.
 */
#include "engine/widgets/canvas.h"

#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // Blending logarithms lets opposite ratios cancel: twice the width and half the height at match
  // 0.5 give 1, where a plain average gives 1.25.
  return std::pow(2.0f, Lerp(logW, logH, match));
}

void Canvas::Awake() {
  object().SetCanvasWithinInsets(true);
  object().SetCanvasScale(scaleFactor);
}

void CanvasScaler::Apply() {
  const Rect area = object().CanvasArea();
  const float s = CanvasScaleFactor({area.w, area.h}, referenceResolution, matchWidthOrHeight);
  if (auto* canvas = object().GetComponent<Canvas>()) canvas->scaleFactor = s;
  object().SetCanvasScale(s);
}

}  // namespace engine
