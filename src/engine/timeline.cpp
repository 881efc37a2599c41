/*
 * Plays a timeline by sampling its tracks at the current time and writing the values straight into
 * the target objects. Play applies time 0 and makes the calls due there; each Update while playing
 * then moves the clock by scaled game time, applies the tracks and makes the calls that came due.
 * Tracks are applied before calls, so a call sees the objects already at the new time.
 */
#include "engine/timeline.h"

#include "engine/engine.h"

namespace engine {

// Two keys at the same time make a jump: exactly at that time the first one's value is returned,
// and just after it the blend starts from the second. A track without keys gives a default Vec3.
Vec3 Timeline::Sample(const TimelineTrack& track, float t) {
  const auto& k = track.keys;
  if (k.empty()) return {};
  if (t <= k.front().time) return k.front().value;
  for (size_t i = 1; i < k.size(); ++i) {
    if (t <= k[i].time) {
      const float span = k[i].time - k[i - 1].time;
      const float f = span > 0 ? (t - k[i - 1].time) / span : 1.0f;
      return Lerp(k[i - 1].value, k[i].value, f);
    }
  }
  return k.back().value;
}

void TimelinePlayer::Awake() {
  // With both flags set, OnEnable does the starting, so the calls at time 0 aren't made from here
  // too.
  if (playOnAwake && !playOnEnable) Play();
}

void TimelinePlayer::OnEnable() {
  if (playOnEnable) Play();
}

void TimelinePlayer::RemapPositionKeys(const Object& moved, Vec2 scale, Vec2 offset) {
  for (auto& track : timeline.tracks) {
    const Object& target = track.target ? *track.target : object();
    // Only position tracks of the moved object change: a key at x 10 with scale 2 and offset 5
    // becomes 25.
    if (&target != &moved || track.property != TrackProperty::Position) continue;
    for (auto& key : track.keys)
      key.value = {key.value.x * scale.x + offset.x, key.value.y * scale.y + offset.y, key.value.z};
  }
}

void TimelinePlayer::Play() {
  playing_ = true;
  time_ = 0;
  Evaluate(0);
  // Advance takes calls strictly later than its starting time, so those at 0 have to be made here.
  for (auto& c : timeline.calls)
    if (c.time <= 0 && c.call) c.call();
}

void TimelinePlayer::Stop() { playing_ = false; }

void TimelinePlayer::Evaluate(float t) {
  for (auto& track : timeline.tracks) {
    Object& o = track.target ? *track.target : object();
    const Vec3 v = Timeline::Sample(track, t);
    switch (track.property) {
      case TrackProperty::Position: o.rect.anchoredPosition = {v.x, v.y}; break;
      case TrackProperty::Scale: o.localScale = v; break;
      case TrackProperty::Rotation: o.localEulerAngles.z = v.x; break;
      case TrackProperty::Alpha: o.alpha = v.x; break;
    }
  }
}

void TimelinePlayer::Advance(float dt) {
  const float before = time_;
  time_ += dt;
  const bool ended = time_ >= timeline.duration;
  // Clamping lets the last values apply exactly. From 0.9 with a step of 0.2 and a duration of 1,
  // the time becomes 1 and calls after 0.9 up to and including 1 are made.
  if (ended) time_ = timeline.duration;
  Evaluate(time_);
  for (auto& c : timeline.calls)
    if (c.time > before && c.time <= time_ && c.call) c.call();
  if (!ended) return;
  // A timeline of no length ends here even with loop set.
  if (loop && timeline.duration > 0) {
    time_ = 0;
  } else {
    playing_ = false;
    if (destroyOnEnd) scene().Destroy(object());
  }
}

void TimelinePlayer::Update() {
  if (!playing_) return;
  engine().StayAwake();  // a call may be due later in a stretch where nothing moves
  Advance(engine().time().deltaTime);
}

void TimelinePlayer::OnCloned(const CloneMap& map) {
  for (auto& track : timeline.tracks) {
    // A null target already means the copy's own object. A target outside the cloned tree isn't in
    // the map and stays shared with the template.
    if (!track.target) continue;
    auto it = map.find(track.target);
    if (it != map.end()) track.target = it->second;
  }
}

}  // namespace engine
