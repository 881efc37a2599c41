// Timelines: keyframed tracks that move, scale, turn and fade scene objects,
// and calls made at given times. A TimelinePlayer plays one from the start;
// after the end every track holds its last key (or, with destroyOnEnd, its
// object goes: a burst that ends itself).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Alpha };

struct Keyframe {
  float time = 0;
  Vec3 value;  // Position: anchored x, y; Scale: x, y, z; Rotation: z degrees in x; Alpha: x
};

struct TimelineTrack {
  Object* target = nullptr;  // nullptr: the player's own object
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // sorted by time
};

struct TimelineCall {
  float time = 0;
  std::function<void()> call;
};

struct Timeline {
  float duration = 0;
  std::vector<TimelineTrack> tracks;
  std::vector<TimelineCall> calls;

  // Value of a track at time t (linear between keys, held outside them).
  static Vec3 Sample(const TimelineTrack& track, float t);
};

class TimelinePlayer : public ComponentOf<TimelinePlayer> {
 public:
  static constexpr const char* kTypeName = "TimelinePlayer";

  Timeline timeline;
  bool playOnAwake = false;
  bool playOnEnable = false;  // from the start each time its object is shown
  bool loop = false;          // start again from the beginning at the end
  bool destroyOnEnd = false;  // destroys its object when it has played to the end

  void Play();  // from the start
  void Stop();
  bool playing() const { return playing_; }
  float time() const { return time_; }
  // Applies every track at time t.
  void Evaluate(float t);

  // A copy placed elsewhere than its template, in another frame: the position
  // keys of tracks that move `moved` become key * scale + offset, so they play
  // around the new place instead of pulling the copy back.
  void RemapPositionKeys(const Object& moved, Vec2 scale, Vec2 offset);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCloned(const CloneMap& map) override;
  void OnPlacedAsCopy(const Object& root, Vec2 scale, Vec2 offset) override { RemapPositionKeys(root, scale, offset); }

 private:
  void Advance(float dt);
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace engine
