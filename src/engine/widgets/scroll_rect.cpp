#include "engine/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

float ScrollRect::maxScroll() const {
  if (!content) return 0;
  return std::max(0.0f, content->RectSize().y - object().RectSize().y);
}

float ScrollRect::scroll() const { return content ? content->rect.anchoredPosition.y : 0; }

void ScrollRect::SetScroll(float units) {
  if (content) content->rect.anchoredPosition.y = std::clamp(units, 0.0f, maxScroll());
}

void ScrollRect::OnEnable() { SetScroll(scroll()); }

namespace {

// The pointer's speed is measured over its last tenth of a second of moves; a pointer that has not
// moved for that long is still, and one slower than kMinGlide lets the list stay where it is.
constexpr double kSpeedWindow = 0.1;
constexpr float kMinGlide = 300, kMaxGlide = 12000, kStopGlide = 20;
// The glide's speed falls by e^-kGlideDecay every second (to 14 %, a phone list's deceleration): it
// travels half a second's worth of its starting speed.
constexpr float kGlideDecay = 2.0f;

}  // namespace

bool ScrollRect::OnPointerDrag(Vec2 worldPoint) {
  if (!content) return false;
  // A drag reports its press point and where the pointer is now, each time it moves, however long it
  // pauses in between; another press point (or a drag after a release) is a new drag.
  const float pressY = scene().dragPressWorld().y;
  if (!dragging_ || pressY != dragStartY_) {
    dragging_ = true;
    dragStartY_ = pressY;
    scrollAtStart_ = scroll();
    samples_.clear();
    glide_ = 0;
    // The pointer left its press point at the latest when the last frame began: a flick whose moves all
    // come in one frame has its speed from there.
    const float scale = object().LossyScale().y;
    samples_.push_back({engine().time().realtimeSinceStartup - engine().time().unscaledDeltaTime,
                        pressY / (scale > 0 ? scale : 1)});
  }
  Follow(worldPoint.y);
  return true;
}

void ScrollRect::Follow(float worldY) {
  const float scale = object().LossyScale().y;
  const float units = worldY / (scale > 0 ? scale : 1);
  SetScroll(scrollAtStart_ + units - dragStartY_ / (scale > 0 ? scale : 1));
  const double now = engine().time().realtimeSinceStartup;
  if (!samples_.empty() && samples_.back().units == units) return;  // no move: the still time goes on
  samples_.push_back({now, units});
  lastMoveFrame_ = engine().time().frameCount;
  while (samples_.size() > 2 && samples_[1].at < now - kSpeedWindow) samples_.erase(samples_.begin());
}

float ScrollRect::ReleaseSpeed() const {
  if (samples_.size() < 2) return 0;
  const double now = engine().time().realtimeSinceStartup;
  const Sample& last = samples_.back();
  // Held still before letting go: for a while, and for more than the frame after its last move (a busy
  // frame may be longer than the while).
  if (now - last.at > kSpeedWindow && engine().time().frameCount > lastMoveFrame_ + 1) return 0;
  // From the oldest move of the window, or the one before when all of them came in one frame.
  size_t first = 0;
  while (first + 1 < samples_.size() && samples_[first].at < last.at - kSpeedWindow) ++first;
  if (samples_[first].at == last.at && first > 0) --first;
  const double seconds = last.at - samples_[first].at;
  if (seconds <= 0) return 0;
  const float speed = static_cast<float>((last.units - samples_[first].units) / seconds);
  if (std::abs(speed) < kMinGlide) return 0;
  return std::clamp(speed, -kMaxGlide, kMaxGlide);
}

bool ScrollRect::OnPointerUp(Vec2 worldPoint, bool afterDrag) {
  if (!content || !dragging_ || scene().dragPressWorld().y != dragStartY_) return false;
  dragging_ = false;
  if (afterDrag) {
    Follow(worldPoint.y);
    glide_ = ReleaseSpeed();
    if (glide_ != 0) engine().StayAwake();
  }
  samples_.clear();
  return true;
}

void ScrollRect::Update() {
  if (glide_ == 0) return;
  if (dragging_ || scene().HeldOn(object())) {  // a finger on the list again holds it
    glide_ = 0;
    return;
  }
  const float dt = engine().time().unscaledDeltaTime;
  const float before = scroll();
  SetScroll(before + glide_ * dt);
  glide_ *= std::exp(-kGlideDecay * dt);
  if (std::abs(glide_) < kStopGlide || (dt > 0 && scroll() == before)) glide_ = 0;  // slowed down, or at an end
  else engine().StayAwake();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  samples_.clear();
  glide_ = 0;
}

bool ScrollRect::OnScroll(float notches) {
  if (!content) return false;
  SetScroll(scroll() - notches * notchUnits);  // turned away: the earlier rows come back
  return true;
}

void ScrollRect::OnCloned(const CloneMap& map) {
  if (auto it = map.find(content); it != map.end()) content = it->second;
}

}  // namespace engine
