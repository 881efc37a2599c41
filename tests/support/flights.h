// Follows the flights (copies carrying a presentation::Flight) of a scene
// frame by frame: for each one that ended, what it flew to, how far from it
// it was in its last frame but one, and whether that counter pulsed (a
// CounterPulse) as it landed.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/counter_pulse.h"
#include "presentation/flight.h"

namespace cqtest {

struct Landing {
  std::string name;  // the copy's name ("KeyFlight(Clone)")
  const engine::Object* target = nullptr;
  float start = 0;     // its distance to the target when first seen
  float last = 0;      // and in its last frame but one
  bool pulsed = false;  // the target pulses in the frame it ends
};

inline std::vector<Landing> FollowFlights(engine::Scene& scene, const std::function<void()>& frame, int frames) {
  const auto distance = [](engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  std::map<const engine::Object*, Landing> flying;
  std::vector<Landing> landed;
  for (int i = 0; i < frames; ++i) {
    frame();
    std::map<const engine::Object*, Landing> now;
    for (const auto& root : scene.roots())
      if (const auto* flight = root->GetComponent<presentation::Flight>(); flight && flight->target) {
        Landing l{root->name(), flight->target, 0, distance(root->WorldPosition(), flight->target->WorldPosition())};
        auto before = flying.find(root.get());
        l.start = before != flying.end() ? before->second.start : l.last;
        now[root.get()] = l;
      }
    for (auto& [o, l] : flying)
      if (!now.contains(o)) {
        const auto* pulse = l.target->GetComponent<presentation::CounterPulse>();
        l.pulsed = pulse && pulse->pulsing();
        landed.push_back(l);
      }
    flying = std::move(now);
  }
  return landed;
}

}  // namespace cqtest
