// A counter of the currency bar that pulses when something lands on it: it
// swells and settles back in `seconds` each time Pulse is called (a flight
// that reaches it calls it). It also tells what is on its way to it: the
// shares of a reward that flights headed for it carry and have not landed
// yet, which its number leaves out, so the player sees it grow as the reward
// arrives (the records hold it at once).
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

  // What the flights headed here carry and have not landed yet.
  int held() const;
  // Seconds until the last flight headed here lands (0: none is on its way).
  float lastLandingIn() const;

  void Update() override;
  void OnDisable() override;

 private:
  float left_ = 0;
};

}  // namespace presentation
