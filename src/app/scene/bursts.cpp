// Burst templates: a ring of pictures that fly out from a point, grow, shrink
// and fade. A template stays hidden; its placed copies play once and end
// themselves.
#include <cmath>

#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "engine/timeline.h"

namespace app::scene {

engine::Object& AddBurst(engine::Object& parent, const std::string& name, const BurstLook& look) {
  engine::Object& burst = ui::AddRect(parent, name, {0, 0}, {10, 10});
  auto& player = burst.AddComponent<engine::TimelinePlayer>();
  player.playOnEnable = true;
  player.destroyOnEnd = true;
  player.timeline.duration = look.seconds;
  const float end = look.seconds;
  for (int i = 0; i < look.count; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(look.count) + 0.3f;
    const engine::Vec3 from{look.at.x, look.at.y, 0};
    const engine::Vec3 to{look.at.x + look.reach * std::cos(angle), look.at.y + look.reach * std::sin(angle), 0};
    engine::Object& piece =
        ui::AddPicture(burst, "Piece" + std::to_string(i), look.picture, look.at, {look.size, look.size}).object();
    player.timeline.tracks.push_back({&piece, engine::TrackProperty::Position, {{0, from}, {end, to}}});
    player.timeline.tracks.push_back({&piece,
                                      engine::TrackProperty::Scale,
                                      {{0, {0.4f, 0.4f, 1}}, {end * 0.36f, {1.1f, 1.1f, 1}}, {end, {0.3f, 0.3f, 1}}}});
    player.timeline.tracks.push_back(
        {&piece, engine::TrackProperty::Alpha, {{end * 0.43f, {1, 0, 0}}, {end, {0, 0, 0}}}});
  }
  burst.SetActive(false);
  return burst;
}

}  // namespace app::scene
