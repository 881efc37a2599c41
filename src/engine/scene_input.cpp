// The scene's pointer and back-key input: taps (anywhere, or aimed at one object), drags and releases, the
// mouse wheel, the back key, and the held pointer's pressed button.
#include <algorithm>

#include "engine/scene.h"
#include "engine/scene_walk.h"

namespace engine {

namespace {

// The first active component, from o up its parents, that takes what take offers it (true); nullptr: none.
// Components are counted anew after each one: a handler may add some to its object.
template <class Take>
Component* PassUp(Object* o, Take&& take) {
  for (; o; o = o->parent())
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component& c = *o->components()[i];
      if (c.isActiveAndEnabled() && take(c)) return &c;
    }
  return nullptr;
}

bool IsInside(const Object* o, const Object& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

bool Scene::TapOpenList(Vec2 px) {
  if (!modal_ || !modal_->isActiveAndEnabled()) return false;
  // An open list or menu takes the tap first; a tap beside it only closes it.
  const ScreenFrame frame = ScreenFrameOf(modal_->object());
  if (modal_->HitTest(frame.toPixel.Inverse().Apply(px), frame.rect))
    modal_->OnPointerClick({px.x, screenSize.y - px.y});
  else
    modal_->OnTapOutside();
  return true;
}

bool Scene::TapUpFrom(Object* o, Vec2 world) {
  return PassUp(o, [world](Component& c) { return c.OnPointerClick(world); });
}

bool Scene::Tap(Vec2 px) {
  if (TapOpenList(px)) return true;
  return TapUpFrom(HitAt(px), {px.x, screenSize.y - px.y});
}

TapResult Scene::TapOn(Object& target) {
  if (!target.activeInHierarchy() || target.destroyPending()) return TapResult::Inactive;
  const Rect r = target.LocalRect();
  const Vec2 world = target.LocalToWorld().Apply({r.x + r.w / 2, r.y + r.h / 2});
  const Vec2 pixel{world.x, screenSize.y - world.y};
  if (pixel.x < 0 || pixel.y < 0 || pixel.x > screenSize.x || pixel.y > screenSize.y) {
    lastTapCover_.clear();
    return TapResult::Unreachable;
  }
  if (const Object* clipper = ClipperHiding(target, pixel)) {
    lastTapCover_ = clipper->Path();
    return TapResult::Unreachable;
  }
  const Object* open = modal_ && modal_->isActiveAndEnabled() ? &modal_->object() : nullptr;
  if (TapOpenList(pixel)) return open && IsInside(&target, *open) ? TapResult::Handled : TapResult::TakenByOpenList;
  // A player's finger lands on whatever is drawn on top there: a pop-up over the target takes the tap. (What
  // the target lies on, one of its parents, is no cover: the tap would go up to it anyway.) Something of the
  // target's own drawn over its middle, such as a lock on an entry, is where the finger lands: the tap goes up
  // from there, through the target.
  Object* from = &target;
  if (Object* top = HitAt(pixel)) {
    const bool own = IsInside(top, target);
    const bool under = IsInside(target.parent(), *top);
    if (!own && !under) {
      lastTapCover_ = top->Path();
      TapUpFrom(top, world);
      return TapResult::Covered;
    }
    if (own) from = top;
  }
  return TapUpFrom(from, world) ? TapResult::Handled : TapResult::NotTaken;
}

void Scene::DeliverTaps() {
  tapsNow_.swap(taps_);
  if (!tapsNow_.empty()) focus_.PointerUsed();
  for (QueuedTap& t : tapsNow_) {
    if (!t.aimed) {
      Tap(t.pixel);
      continue;
    }
    const TapResult result = t.target ? TapOn(*t.target) : TapResult::Inactive;
    if (t.done) t.done(result);
  }
  tapsNow_.clear();
}

void Scene::ForgetTapsInside(const Object& gone) {
  for (auto* list : {&taps_, &tapsNow_})
    for (QueuedTap& t : *list)
      if (IsInside(t.target, gone)) t.target = nullptr;
}

bool Scene::TakeBackKey() {
  if (modal_ && modal_->isActiveAndEnabled()) {
    modal_->OnBack();
    return true;
  }
  for (auto it = backTakers_.rbegin(); it != backTakers_.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) {
      (*it)->OnBack();
      return true;
    }
  return false;
}

void Scene::AddBackTaker(Component& taker) {
  RemoveBackTaker(taker);
  backTakers_.push_back(&taker);
}

void Scene::RemoveBackTaker(Component& taker) {
  backTakers_.erase(std::remove(backTakers_.begin(), backTakers_.end(), &taker), backTakers_.end());
}

bool Scene::Scroll(Vec2 px, float notches) {
  if (modal_ && modal_->isActiveAndEnabled()) return false;
  return PassUp(HitAt(px), [notches](Component& c) { return c.OnScroll(notches); });
}

template <class Take>
bool Scene::PassFromPress(Vec2 pressPixel, Vec2 nowPixel, Take&& take) {
  if (modal_ && modal_->isActiveAndEnabled()) return false;
  const Vec2 world{nowPixel.x, screenSize.y - nowPixel.y};
  dragPressWorld_ = {pressPixel.x, screenSize.y - pressPixel.y};
  return PassUp(HitAt(pressPixel), [&](Component& c) { return take(c, world); });
}

bool Scene::Drag(Vec2 pressPixel, Vec2 nowPixel) {
  focus_.PointerUsed();
  return PassFromPress(pressPixel, nowPixel, [](Component& c, Vec2 world) { return c.OnPointerDrag(world); });
}

bool Scene::Release(Vec2 pressPixel, Vec2 releasePixel, bool afterDrag) {
  return PassFromPress(pressPixel, releasePixel,
                       [afterDrag](Component& c, Vec2 world) { return c.OnPointerUp(world, afterDrag); });
}

bool Scene::HeldOn(const Object& target) { return held_ && IsInside(HitAt(*held_), target); }

void Scene::FindPressed() {
  // The button under a held pointer looks pressed.
  pressed_ = held_ ? PassUp(HitAt(*held_), [](Component& c) { return c.ShowsPressed(); }) : nullptr;
}

}  // namespace engine
