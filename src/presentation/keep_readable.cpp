#include "presentation/keep_readable.h"

#include <cmath>

#include "engine/object.h"

namespace presentation {

void KeepReadable::Awake() { placed_ = object().localEulerAngles.z; }

void KeepReadable::Turn() {
  const engine::Object* parent = object().parent();
  const float around = (parent ? parent->WorldRotationZ() : 0) + placed_;
  // The turn on the screen, from -180 to 180 degrees.
  const float onScreen = std::remainder(around, 360.0f);
  object().localEulerAngles.z = std::abs(onScreen) > 90 ? placed_ + 180 : placed_;
}

}  // namespace presentation
