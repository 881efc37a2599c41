// A picture on its way to a counter: it waits `delay` seconds on its source
// (or where it was placed), then flies from there to the target's world
// position in `seconds` (easing in), shrinking a little, plays its landing
// sound and burst (if it has them), makes a counter it lands on pulse
// (CounterPulse) and ends itself; until then the counter leaves the share of the reward it
// carries out of its number. Copies of a hidden template are sent, each with
// its source and target set.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class Scene;
}

namespace presentation {

class Flight : public engine::ComponentOf<Flight> {
 public:
  static constexpr const char* kTypeName = "Flight";

  engine::Object* source = nullptr;  // followed while it waits (a pop-up still springing open moves it)
  engine::Object* target = nullptr;  // none: it ends where it is
  float delay = 0;
  float seconds = 0.6f;
  std::string landingSound;
  engine::Object* landingBurst = nullptr;  // a template placed on the target as it lands
  int amount = 0;  // what it carries to the target's counter

  bool landed() const { return landed_; }
  float landingIn() const;  // seconds

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 from_{}, scale_{1, 1, 1};
  float elapsed_ = 0;
  bool landed_ = false;
};

// Sends count copies of a flight template from one object to another, leaving gap seconds apart; only the last
// one lands with the template's sound and burst. Together they carry `amount` to the target's counter, each copy
// a share. The first leaves `wait` seconds after its template's delay.
void SendFlights(engine::Scene& scene, engine::Object& flightTemplate, engine::Object& from, engine::Object& to,
                 int count, float gap, int amount = 0, float wait = 0);

}  // namespace presentation
