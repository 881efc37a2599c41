#include "presentation/counter_pulse.h"

#include <cmath>

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/flight.h"

namespace presentation {

void CounterPulse::Pulse() { left_ = seconds; }

namespace {

// Calls f with each flight headed for the counter that has not landed yet (flights are copies at the top of the
// scene).
template <class F>
void ForEachFlightOnItsWay(const engine::Scene& scene, const engine::Object& counter, F f) {
  for (const auto& root : scene.roots())
    if (const auto* flight = root->GetComponent<Flight>(); flight && flight->target == &counter && !flight->landed())
      f(*flight);
}

}  // namespace

int CounterPulse::held() const {
  int held = 0;
  ForEachFlightOnItsWay(scene(), object(), [&](const Flight& flight) { held += flight.amount; });
  return held;
}

float CounterPulse::lastLandingIn() const {
  float last = 0;
  ForEachFlightOnItsWay(scene(), object(), [&](const Flight& flight) { last = std::max(last, flight.landingIn()); });
  return last;
}

void CounterPulse::Update() {
  if (left_ <= 0) return;
  left_ -= engine().time().deltaTime;
  const float u = seconds > 0 && left_ > 0 ? 1 - left_ / seconds : 1;  // 0 to 1 over the pulse
  const float s = 1 + (swell - 1) * std::sin(u * 3.14159265f);
  object().localScale = {s, s, 1};
}

void CounterPulse::OnDisable() {
  left_ = 0;
  object().localScale = {1, 1, 1};
}

}  // namespace presentation
