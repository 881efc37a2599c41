// A counter of the currency bar that pulses when something lands on it: it
// swells and settles back in `seconds` each time Pulse is called (a flight
// that reaches it calls it).
#pragma once

#include "engine/component.h"

namespace presentation {

class CounterPulse : public engine::ComponentOf<CounterPulse> {
 public:
  static constexpr const char* kTypeName = "CounterPulse";

  float seconds = 0.3f;
  float swell = 1.25f;  // its scale at the height of the pulse

  void Pulse();
  bool pulsing() const { return left_ > 0; }

  void Update() override;
  void OnDisable() override;

 private:
  float left_ = 0;
};

}  // namespace presentation
