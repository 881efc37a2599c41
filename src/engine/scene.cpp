#include "engine/scene.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/timeline.h"
#include "engine/widgets/button.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
  if (on)
    scene().ActivateComponent(*this);
  else
    scene().DeactivateComponent(*this, false);
}

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() { TearDownAll(); }

Object& Scene::CreateObject(std::string name, Object* parent) {
  if (parent) return parent->AddChild(std::move(name));
  roots_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& ref = *roots_.back();
  if (live_) ref.RefreshHierarchyActive(true);
  return ref;
}

namespace {

std::unique_ptr<Object> CopyTree(Scene& scene, const Object& from, CloneMap& map) {
  auto to = std::make_unique<Object>(scene, from.name());
  map[&from] = to.get();
  to->rect = from.rect;
  to->localScale = from.localScale;
  to->localEulerAngles = from.localEulerAngles;
  to->alpha = from.alpha;
  return to;
}

}  // namespace

// Copies the tree dormant first, then wires references; nothing wakes yet.
std::unique_ptr<Object> Scene::CopyDormant(const Object& original) {
  CloneMap map;
  std::unique_ptr<Object> root = CopyTree(*this, original, map);
  root->SetName(original.name() + "(Clone)");
  struct Pending {
    const Object* from;
    Object* to;
  };
  std::vector<Pending> stack{{&original, root.get()}};
  std::vector<Component*> copies;
  while (!stack.empty()) {
    Pending p = stack.back();
    stack.pop_back();
    p.to->activeSelf_ = p.from->activeSelf();
    for (auto& c : p.from->components()) {
      auto copy = c->Clone();
      copy->object_ = p.to;
      copies.push_back(copy.get());
      p.to->components_.push_back(std::move(copy));
    }
    for (auto& ch : p.from->children()) {
      auto child = CopyTree(*this, *ch, map);
      child->parent_ = p.to;
      Object* raw = child.get();
      p.to->children_.push_back(std::move(child));
      stack.push_back({ch.get(), raw});
    }
  }
  for (Component* c : copies) c->OnCloned(map);
  return root;
}

// The copy's root now lives in world pixels: its own timelines' position keys
// move from the original's parent frame into that frame, then it wakes.
Object& Scene::AddLiveRoot(std::unique_ptr<Object> root, const Object& original) {
  const Vec3 parentScale = original.parent() ? original.parent()->LossyScale() : Vec3{1, 1, 1};
  const Vec2 scale{parentScale.x, parentScale.y};
  const Vec2 from = original.rect.anchoredPosition;
  const Vec2 to = root->rect.anchoredPosition;
  const Vec2 offset{to.x - from.x * scale.x, to.y - from.y * scale.y};
  std::vector<Object*> stack{root.get()};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_)
      if (auto* player = dynamic_cast<TimelinePlayer*>(c.get())) player->RemapPositionKeys(*root, scale, offset);
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  roots_.push_back(std::move(root));
  Object& ref = *roots_.back();
  if (live_) ref.RefreshHierarchyActive(true);
  return ref;
}

Object& Scene::Instantiate(const Object& original) {
  std::unique_ptr<Object> root = CopyDormant(original);
  // As a top-level object it keeps the original's place, turn, scale and size.
  const Vec3 pos = original.WorldPosition();
  root->rect.anchoredPosition = {pos.x, pos.y};
  root->rect.sizeDelta = original.RectSize();
  root->localScale = original.LossyScale();
  root->localEulerAngles = {0, 0, original.WorldRotationZ()};
  return AddLiveRoot(std::move(root), original);
}

Object& Scene::Instantiate(const Object& original, Vec3 worldPosition, float worldRotationZ) {
  std::unique_ptr<Object> root = CopyDormant(original);
  root->activeSelf_ = true;
  root->rect.anchoredPosition = {worldPosition.x, worldPosition.y};
  root->rect.sizeDelta = original.RectSize();
  root->localScale = original.LossyScale();
  root->localEulerAngles = {0, 0, worldRotationZ};
  return AddLiveRoot(std::move(root), original);
}

void Scene::Destroy(Object& object) {
  if (object.destroyPending_) return;
  std::vector<Object*> stack{&object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  pending_destroy_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  if (std::find(pending_destroy_components_.begin(), pending_destroy_components_.end(), &component) ==
      pending_destroy_components_.end())
    pending_destroy_components_.push_back(&component);
}

void Scene::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->parent_) root = root->parent_;
  root->survivesSceneLoad_ = true;
}

std::vector<Object*> Scene::FindAll(std::string_view query) const {
  std::vector<std::string_view> names;
  while (true) {
    const size_t slash = query.find('/');
    names.push_back(query.substr(0, slash));
    if (slash == std::string_view::npos) break;
    query = query.substr(slash + 1);
  }
  std::vector<Object*> found;
  std::vector<Object*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    if (o->destroyPending_ || o->name_ != names.back()) continue;
    // Match the remaining names against ancestors, nearest first.
    int want = static_cast<int>(names.size()) - 2;
    for (Object* a = o->parent_; a && want >= 0; a = a->parent_)
      if (a->name_ == names[want]) --want;
    if (want < 0) found.push_back(o);
  }
  return found;
}

void Scene::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

void Scene::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildSceneCount()) {
    engine_.log().Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  // Everything but the survivors becomes inactive, then is destroyed.
  std::vector<Object*> leaving;
  for (auto& r : roots_)
    if (!r->survivesSceneLoad_) leaving.push_back(r.get());
  for (Object* o : leaving) Destroy(*o);
  pending_destroy_.erase(std::remove_if(pending_destroy_.begin(), pending_destroy_.end(),
                                        [&](Object* o) {
                                          return std::find(leaving.begin(), leaving.end(), o) != leaving.end();
                                        }),
                         pending_destroy_.end());
  for (Object* o : leaving) TearDown(*o, true);
  for (Object* o : leaving) TearDown(*o, false);
  for (Object* o : leaving) EraseObject(*o);
  ProcessDestroys();

  buildIndex_ = buildIndex;
  const size_t firstNew = roots_.size();
  live_ = false;
  builders_[buildIndex](*this);
  GoLive(firstNew);
}

void Scene::GoLive(size_t firstNewRoot) {
  live_ = true;
  for (size_t i = firstNewRoot; i < roots_.size(); ++i) roots_[i]->RefreshHierarchyActive(true);
}

void Scene::Register(Component& c) {
  c.liveIndex_ = static_cast<int>(live_components_.size());
  live_components_.push_back(&c);
  if (c.HasLateUpdate()) late_components_.push_back(&c);
}

void Scene::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Register(c);
    c.Awake();
    if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.active_) {
    c.active_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pending_start_.push_back(&c);
    }
    c.OnEnable();
  }
}

void Scene::DeactivateComponent(Component& c, bool objectGoingInactive) {
  if (c.active_) {
    c.active_ = false;
    c.OnDisable();
  }
  if (modal_ == &c) modal_ = nullptr;
  if (!backTakers_.empty()) RemoveBackTaker(c);
  if (objectGoingInactive) engine_.routines().StopOwnedBy(&c);
}

// disable=true runs OnDisable over the tree; disable=false runs OnDestroy and
// forgets the components (the objects themselves are freed by EraseObject).
void Scene::TearDown(Object& o, bool disable) {
  if (disable) o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (disable) {
      DeactivateComponent(c, true);
      continue;
    }
    DeactivateComponent(c, true);
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    engine_.routines().StopOwnedBy(&c);
    if (c.liveIndex_ >= 0) {
      live_components_[c.liveIndex_] = nullptr;
      std::replace(late_components_.begin(), late_components_.end(), &c, static_cast<Component*>(nullptr));
      compactLive_ = true;
    }
    if (c.startQueued_) {
      pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), &c), pending_start_.end());
      c.startQueued_ = false;
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) TearDown(*o.children_[i], disable);
}

void Scene::EraseObject(Object& o) {
  ForgetTapsInside(o);
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(Object& o) {
  TearDown(o, true);
  TearDown(o, false);
  EraseObject(o);
}

void Scene::ProcessDestroys() {
  while (!pending_destroy_.empty() || !pending_destroy_components_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pending_destroy_components_);
    for (Component* c : comps) {
      Object& o = *c->object_;
      if (o.destroyPending_) continue;  // goes with its object
      DeactivateComponent(*c, true);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      if (c->liveIndex_ >= 0) {
        live_components_[c->liveIndex_] = nullptr;
        std::replace(late_components_.begin(), late_components_.end(), c, static_cast<Component*>(nullptr));
        compactLive_ = true;
      }
      if (c->startQueued_)
        pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), c), pending_start_.end());
      auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == c; });
      if (it != o.components_.end()) o.components_.erase(it);
    }
    std::vector<Object*> batch;
    batch.swap(pending_destroy_);
    // Only the topmost of each destroyed subtree is torn down; it takes its children along.
    batch.erase(std::remove_if(batch.begin(), batch.end(),
                               [](Object* o) { return o->parent_ && o->parent_->destroyPending_; }),
                batch.end());
    for (Object* o : batch) DestroyNow(*o);
  }
}

void Scene::RunPendingStarts() {
  for (int round = 0; round < 16 && !pending_start_.empty(); ++round) {
    std::vector<Component*> batch;
    batch.swap(pending_start_);
    for (Component* c : batch) {
      c->startQueued_ = false;
      // A component whose object is on its way out (a duplicate manager) never first-runs.
      if (c->destroyed_ || c->started_ || !c->active_ || c->object_->destroyPending_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::UpdateAll() {
  const size_t n = live_components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_components_[i];
    if (c && c->active_ && c->started_) c->Update();
  }
  // What the frame's Updates changed is there for every LateUpdate.
  const size_t late = late_components_.size();
  for (size_t i = 0; i < late; ++i) {
    Component* c = late_components_[i];
    if (c && c->active_ && c->started_) c->LateUpdate();
  }
}

void Scene::EndOfFrame() {
  ProcessDestroys();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    LoadSceneNow(index);
  }
  if (compactLive_) {
    compactLive_ = false;
    size_t w = 0;
    for (size_t r = 0; r < live_components_.size(); ++r) {
      Component* c = live_components_[r];
      if (!c) continue;
      c->liveIndex_ = static_cast<int>(w);
      live_components_[w++] = c;
    }
    live_components_.resize(w);
    late_components_.erase(std::remove(late_components_.begin(), late_components_.end(), nullptr),
                           late_components_.end());
  }
  focus_.EndOfFrame();
  // The button under a held pointer looks pressed.
  pressed_ = nullptr;
  if (held_)
    for (Object* o = HitAt(*held_); o && !pressed_; o = o->parent())
      if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) pressed_ = b;
}

void Scene::SendFocus(bool hasFocus) {
  const size_t n = live_components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_components_[i]; c && c->active_) c->OnApplicationFocus(hasFocus);
}

void Scene::SendPause(bool paused) {
  const size_t n = live_components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_components_[i]; c && c->active_) c->OnApplicationPause(paused);
}

void Scene::SendQuit() {
  const size_t n = live_components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_components_[i]; c && c->active_) c->OnApplicationQuit();
}

void Scene::TearDownAll() {
  std::vector<Object*> all;
  for (auto& r : roots_) all.push_back(r.get());
  for (Object* o : all) ForgetTapsInside(*o);
  for (Object* o : all) Destroy(*o);
  pending_destroy_.clear();
  pending_destroy_components_.clear();
  for (Object* o : all) TearDown(*o, true);
  for (Object* o : all) TearDown(*o, false);
  roots_.clear();
  live_components_.clear();
  late_components_.clear();
  pending_start_.clear();
}

namespace {

struct Walker {
  const Scene& scene;
  // Pixel bounds of a clipping rectangle intersected with the current clip.
  static ClipRect Bounds(const Affine2D& toPixel, Rect r) {
    const Vec2 p[4] = {toPixel.Apply({r.x, r.y}), toPixel.Apply({r.x + r.w, r.y}),
                       toPixel.Apply({r.x + r.w, r.y + r.h}), toPixel.Apply({r.x, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 0.5f),
            static_cast<int>(y1 - y0 + 0.5f)};
  }
  static ClipRect Intersect(ClipRect a, ClipRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
};

bool HasClipper(const Object& o) {
  for (auto& c : o.components())
    if (c->isActiveAndEnabled() && c->ClipsChildren()) return true;
  return false;
}

bool InClip(const ClipRect* clip, Vec2 px) {
  return !clip || (px.x >= clip->x && px.x <= clip->x + clip->w && px.y >= clip->y && px.y <= clip->y + clip->h);
}

}  // namespace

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

const std::vector<Object*>& Scene::RootsBottomUp() const {
  rootsBottomUp_.clear();
  // An insertion sort: stable, allocation-free, and one pass over roots that are already in order.
  for (auto& r : roots_) {
    Object* o = r.get();
    size_t at = rootsBottomUp_.size();
    rootsBottomUp_.push_back(o);
    for (; at > 0 && rootsBottomUp_[at - 1]->sortingOrder > o->sortingOrder; --at)
      rootsBottomUp_[at] = rootsBottomUp_[at - 1];
    rootsBottomUp_[at] = o;
  }
  return rootsBottomUp_;
}

void Scene::DrawWalk(DrawList& list) const {
  list.Clear();
  // World (y up) to pixels (y down).
  const Affine2D worldToPixel{1, 0, 0, -1, 0, screenSize.y};
  // The member stack keeps the walk allocation-free once warmed up.
  auto& stack = drawStack_;
  stack.clear();
  const auto& roots = RootsBottomUp();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, worldToPixel, {}, {}, 1.0f, -1});
  while (!stack.empty()) {
    const DrawFrame f = stack.back();
    stack.pop_back();
    const Object& o = *f.o;
    if (!o.activeInHierarchy()) continue;
    Vec2 size;
    const Affine2D toPixel = f.parentToPixel * o.LocalToParent(f.parentSize, f.parentPivot, &size);
    DrawContext ctx{list, engine_, toPixel, f.alpha * o.alpha, f.clip,
                    {-size.x * o.rect.pivot.x, -size.y * o.rect.pivot.y, size.x, size.y}};
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) c->Draw(ctx);
    int clip = f.clip;
    if (HasClipper(o)) {
      ClipRect r = Walker::Bounds(toPixel, {-size.x * o.rect.pivot.x, -size.y * o.rect.pivot.y, size.x, size.y});
      if (f.clip >= 0) r = Walker::Intersect(r, list.clips[f.clip]);
      list.clips.push_back(r);
      clip = static_cast<int>(list.clips.size()) - 1;
    }
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
      stack.push_back({it->get(), toPixel, size, o.rect.pivot, ctx.alpha, clip});
  }
  // The open list or menu, on top of everything and unclipped; the focus ring over all.
  if (modal_ && modal_->isActiveAndEnabled()) {
    const Object& o = modal_->object();
    DrawContext ctx{list, engine_, worldToPixel * o.LocalToWorld(), o.WorldAlpha(), -1, o.LocalRect()};
    modal_->DrawOverlay(ctx);
  }
  focus_.DrawRing(list);
}

Object* Scene::HitAt(Vec2 px) {
  const Affine2D worldToPixel{1, 0, 0, -1, 0, screenSize.y};
  struct Frame {
    Object* o;
    Affine2D parentToPixel;
    Vec2 parentSize, parentPivot;
    bool hasClip;
    ClipRect clip;
  };
  Object* hit = nullptr;
  std::vector<Frame> stack;
  const auto& roots = RootsBottomUp();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, worldToPixel, {}, {}, false, {}});
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    Object& o = *f.o;
    if (!o.activeInHierarchy()) continue;
    Vec2 size;
    const Affine2D toPixel = f.parentToPixel * o.LocalToParent(f.parentSize, f.parentPivot, &size);
    const Rect local{-size.x * o.rect.pivot.x, -size.y * o.rect.pivot.y, size.x, size.y};
    if (InClip(f.hasClip ? &f.clip : nullptr, px)) {
      for (auto& c : o.components())
        if (c->isActiveAndEnabled() && c->IsRaycastTarget() && c->HitTest(toPixel.Inverse().Apply(px), local)) {
          hit = &o;
          break;
        }
    }
    bool hasClip = f.hasClip;
    ClipRect clip = f.clip;
    if (HasClipper(o)) {
      const ClipRect r = Walker::Bounds(toPixel, local);
      clip = hasClip ? Walker::Intersect(r, clip) : r;
      hasClip = true;
    }
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
      stack.push_back({it->get(), toPixel, size, o.rect.pivot, hasClip, clip});
  }
  return hit;
}

bool Scene::TapOpenList(Vec2 px) {
  if (!modal_ || !modal_->isActiveAndEnabled()) return false;
  // An open list or menu takes the tap first; a tap beside it only closes it.
  const Affine2D worldToPixel{1, 0, 0, -1, 0, screenSize.y};
  const Object& o = modal_->object();
  const Vec2 local = (worldToPixel * o.LocalToWorld()).Inverse().Apply(px);
  if (modal_->HitTest(local, o.LocalRect()))
    modal_->OnPointerClick({px.x, screenSize.y - px.y});
  else
    modal_->OnTapOutside();
  return true;
}

bool Scene::TapUpFrom(Object* o, Vec2 world) {
  for (; o; o = o->parent()) {
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component& c = *o->components()[i];
      if (c.isActiveAndEnabled() && c.OnPointerClick(world)) return true;
    }
  }
  return false;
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
  const Affine2D worldToPixel{1, 0, 0, -1, 0, screenSize.y};
  for (const Object* o = target.parent(); o; o = o->parent())
    if (HasClipper(*o)) {
      const Rect local = o->LocalRect();
      const ClipRect clip = Walker::Bounds(worldToPixel * o->LocalToWorld(), local);
      if (!InClip(&clip, pixel)) {
        lastTapCover_ = o->Path();
        return TapResult::Unreachable;
      }
    }
  const Object* open = modal_ && modal_->isActiveAndEnabled() ? &modal_->object() : nullptr;
  if (TapOpenList({world.x, screenSize.y - world.y})) {
    for (const Object* o = &target; o; o = o->parent())
      if (o == open) return TapResult::Handled;
    return TapResult::TakenByOpenList;
  }
  // A player's finger lands on whatever is drawn on top there: a pop-up over the target takes the tap. (What
  // the target lies on, one of its parents, is no cover: the tap would go up to it anyway.) Something of the
  // target's own drawn over its middle, such as a lock on an entry, is where the finger lands: the tap goes up
  // from there, through the target.
  Object* from = &target;
  if (Object* top = HitAt({world.x, screenSize.y - world.y})) {
    bool own = false;
    for (const Object* o = top; o && !own; o = o->parent()) own = o == &target;
    bool under = false;
    for (const Object* o = target.parent(); o && !under; o = o->parent()) under = o == top;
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
      for (const Object* o = t.target; o; o = o->parent())
        if (o == &gone) {
          t.target = nullptr;
          break;
        }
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
  for (Object* o = HitAt(px); o; o = o->parent())
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component& c = *o->components()[i];
      if (c.isActiveAndEnabled() && c.OnScroll(notches)) return true;
    }
  return false;
}

bool Scene::PassFromPress(Vec2 pressPixel, Vec2 nowPixel,
                               const std::function<bool(Component&, Vec2)>& take) {
  if (modal_ && modal_->isActiveAndEnabled()) return false;
  const Vec2 world{nowPixel.x, screenSize.y - nowPixel.y};
  dragPressWorld_ = {pressPixel.x, screenSize.y - pressPixel.y};
  for (Object* o = HitAt(pressPixel); o; o = o->parent()) {
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component& c = *o->components()[i];
      if (c.isActiveAndEnabled() && take(c, world)) return true;
    }
  }
  return false;
}

bool Scene::Drag(Vec2 pressPixel, Vec2 nowPixel) {
  focus_.PointerUsed();
  return PassFromPress(pressPixel, nowPixel, [](Component& c, Vec2 world) { return c.OnPointerDrag(world); });
}

bool Scene::Release(Vec2 pressPixel, Vec2 releasePixel, bool afterDrag) {
  return PassFromPress(pressPixel, releasePixel,
                            [afterDrag](Component& c, Vec2 world) { return c.OnPointerUp(world, afterDrag); });
}

bool Scene::HeldOn(const Object& target) {
  if (!held_) return false;
  for (Object* o = HitAt(*held_); o; o = o->parent())
    if (o == &target) return true;
  return false;
}

}  // namespace engine
