/*
 * Moves an object from its source to its target and lets the landing happen once. SendFlights
 * makes the copies and sets their fields before they fly; Update then advances elapsed_ through
 * the wait and the flight. Until landed_ is set, CounterPulse counts the flight's amount as still
 * on its way.
 */
#include "presentation/flight.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/audio_manager.h"
#include "presentation/counter_pulse.h"

namespace presentation {

void Flight::Start() {
  from_ = object().WorldPosition();
  scale_ = object().localScale;
}

void Flight::Update() {
  if (landed_) return;
  elapsed_ += engine().time().deltaTime;
  // Once the delay is over from_ stays fixed, so a source that moves later does not bend the path.
  if (source && elapsed_ <= delay) from_ = source->WorldPosition();
  // With delay 0.2, seconds 0.6 and 0.5 s elapsed, u is 0.5: a quarter of the way there, at 0.825
  // of its size.
  const float u = seconds > 0 ? std::clamp((elapsed_ - delay) / seconds, 0.0f, 1.0f) : 1.0f;
  if (target) {
    const float eased = u * u;  // slow away, quick into the counter
    const engine::Vec3 to = target->WorldPosition();
    object().SetWorldPosition(from_ + (to - from_) * eased);
  }
  const float size = 1.0f - 0.35f * u;
  object().localScale = {scale_.x * size, scale_.y * size, scale_.z};
  if (u < 1) return;
  if (!landingSound.empty() && AudioManager::Instance) AudioManager::Instance->Play(landingSound);
  // Set before Pulse, so the counter no longer holds this share back when it pulses.
  landed_ = true;
  if (landingBurst && target) scene().Instantiate(*landingBurst, target->WorldPosition(), target->WorldRotationZ());
  if (target)
    if (auto* counter = target->GetComponent<CounterPulse>()) counter->Pulse();
  scene().Destroy(object());
}

float Flight::landingIn() const { return std::max(0.0f, delay + seconds - elapsed_); }

void SendFlights(engine::Scene& scene, engine::Object& flightTemplate, engine::Object& from, engine::Object& to,
                 int count, float gap, int amount, float wait) {
  // An amount of 7 over 3 copies is shared as 2, 2 and 3; a count of 0 sends nothing.
  for (int i = 0; i < count; ++i) {
    engine::Object& copy = scene.Instantiate(flightTemplate, from.WorldPosition(), 0);
    if (auto* flight = copy.GetComponent<Flight>()) {
      flight->source = &from;
      flight->target = &to;
      flight->delay += wait + gap * static_cast<float>(i);
      if (i + 1 < count) {
        flight->landingSound.clear();
        flight->landingBurst = nullptr;
      }
      // The i-th share of the amount: the shares add up to it, none more than one apart.
      flight->amount = (i + 1) * amount / count - i * amount / count;
    }
  }
}

}  // namespace presentation
