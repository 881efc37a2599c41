#include "engine/scene_walk.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/graphics.h"
#include "engine/scene.h"

namespace engine {

Affine2D WorldToPixel(const Scene& scene) { return {1, 0, 0, -1, 0, scene.screenSize.y}; }

Rect ScreenFrame::Box() const {
  const Vec2 corners[4] = {toPixel.Apply({rect.x, rect.y}), toPixel.Apply({rect.x + rect.w, rect.y}),
                           toPixel.Apply({rect.x + rect.w, rect.y + rect.h}), toPixel.Apply({rect.x, rect.y + rect.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ClipRect ScreenFrame::ClipBox() const {
  const Rect box = Box();
  return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w + 0.5f),
          static_cast<int>(box.h + 0.5f)};
}

ScreenFrame ScreenFrameOf(const Object& o) { return {WorldToPixel(o.scene()) * o.LocalToWorld(), o.LocalRect()}; }

bool ClipsChildren(const Object& o) {
  for (auto& c : o.components())
    if (c->isActiveAndEnabled() && c->ClipsChildren()) return true;
  return false;
}

bool InClip(const ClipRect& clip, Vec2 px) {
  return px.x >= clip.x && px.x <= clip.x + clip.w && px.y >= clip.y && px.y <= clip.y + clip.h;
}

ClipRect Intersect(ClipRect a, ClipRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

const Object* ClipperHiding(const Object& o, Vec2 pixel) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (ClipsChildren(*p) && !InClip(ScreenFrameOf(*p).ClipBox(), pixel)) return p;
  return nullptr;
}

void SceneWalker::Begin(const Scene& scene) {
  // The top-level objects from the lowest to the topmost (see Object::sortingOrder), by an insertion sort:
  // stable, allocation-free once warmed up, and one pass over roots that are already in order.
  roots_.clear();
  for (auto& r : scene.roots()) {
    Object* o = r.get();
    size_t at = roots_.size();
    roots_.push_back(o);
    for (; at > 0 && roots_[at - 1]->sortingOrder > o->sortingOrder; --at) roots_[at] = roots_[at - 1];
    roots_[at] = o;
  }
  stack_.clear();
  const Affine2D worldToPixel = WorldToPixel(scene);
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack_.push_back({*it, worldToPixel, {}, {}, 1.0f, -1});
}

WalkStep SceneWalker::Enter(const Pending& p) const {
  Object& o = *p.o;
  if (!o.activeInHierarchy()) return {o, {}, {}, 0, kInactive};
  Vec2 size;
  const Affine2D toPixel = p.parentToPixel * o.LocalToParent(p.parentSize, p.parentPivot, &size);
  return {o, toPixel, {-size.x * o.rect.pivot.x, -size.y * o.rect.pivot.y, size.x, size.y}, p.alpha * o.alpha, p.clip};
}

void SceneWalker::Leave(const Pending& p, const WalkStep& step, std::vector<ClipRect>& clips) {
  const Object& o = step.object;
  int clip = p.clip;
  if (ClipsChildren(o)) {
    ClipRect r = ScreenFrame{step.toPixel, step.rect}.ClipBox();
    if (p.clip >= 0) r = Intersect(r, clips[p.clip]);
    clips.push_back(r);
    clip = static_cast<int>(clips.size()) - 1;
  }
  const Vec2 size{step.rect.w, step.rect.h};
  for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
    stack_.push_back({it->get(), step.toPixel, size, o.rect.pivot, step.alpha, clip});
}


// --- the scene's walks: drawing and hit-testing ---

void Scene::Draw(DrawList& list) const {
  // A text laid out during the walk may grow a glyph atlas that a text drawn before it uses, whose corners in
  // the list are then stale: walk again (those texts lay out anew, and every glyph is in its atlas by now).
  const Graphics& graphics = engine_.graphics();
  for (int walk = 0; walk < 3; ++walk) {
    const long growths = graphics.atlasGrowths();
    DrawWalk(list);
    if (graphics.atlasGrowths() == growths) break;
  }
}

void Scene::DrawWalk(DrawList& list) const {
  list.Clear();
  drawWalker_.Walk(*this, list.clips, [&](const WalkStep& s) {
    DrawContext ctx{list, engine_, s.toPixel, s.alpha, s.clip, s.rect};
    for (auto& c : s.object.components())
      if (c->isActiveAndEnabled()) c->Draw(ctx);
  });
  // The open list or menu, on top of everything and unclipped; the focus ring over all.
  if (modal_ && modal_->isActiveAndEnabled()) {
    const Object& o = modal_->object();
    const ScreenFrame frame = ScreenFrameOf(o);
    DrawContext ctx{list, engine_, frame.toPixel, o.WorldAlpha(), -1, frame.rect};
    modal_->DrawOverlay(ctx);
  }
  focus_.DrawRing(list);
}

Object* Scene::HitAt(Vec2 px) {
  Object* hit = nullptr;
  hitClips_.clear();
  hitWalker_.Walk(*this, hitClips_, [&](const WalkStep& s) {
    if (s.clip >= 0 && !InClip(hitClips_[s.clip], px)) return;
    for (auto& c : s.object.components())
      if (c->isActiveAndEnabled() && c->IsRaycastTarget() && c->HitTest(s.toPixel.Inverse().Apply(px), s.rect)) {
        hit = &s.object;
        return;
      }
  });
  return hit;
}

}  // namespace engine
