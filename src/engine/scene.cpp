/*
 * Runs the life of the object tree: creating and copying objects, waking their components, calling
 * them each frame and ending them. Waking goes through ActivateComponent, which puts a component
 * in the live list and queues its Start; RunPendingStarts and UpdateAll then work from those
 * lists. Destroy and LoadScene only mark and queue, and EndOfFrame carries them out. Component
 * hooks may call back into the scene, which is why flags are set before hooks run and lists are
 * walked by index or swapped out first.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The switch is stored in any case, but hooks run only for an awoken component on an active
  // object; otherwise ActivateComponent reads enabled_ later. The false below says the object
  // stays active, so the component's routines keep running.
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

// Copies one object's own fields and records the pair in map; children and components are left to
// CopyDormant.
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
  // Runs after the whole tree is copied, so that map already holds every original with its copy,
  // including those visited last.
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
  // Chosen so that from * scale + offset gives to: with from.x 10, scale.x 2 and to.x 120,
  // offset.x is 100.
  const Vec2 offset{to.x - from.x * scale.x, to.y - from.y * scale.y};
  std::vector<Object*> stack{root.get()};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->OnPlacedAsCopy(*root, scale, offset);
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

// Marks the subtree at once but queues only its top; FindAll and RunPendingStarts pass over marked
// objects until ProcessDestroys frees them. A repeated call, or one for a child marked along with
// its parent, returns early.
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
  // destroyed_ is set only when the component ends, so a second request before that has to be
  // caught here; a double entry would be used after the first had freed it.
  if (std::find(pending_destroy_components_.begin(), pending_destroy_components_.end(), &component) ==
      pending_destroy_components_.end())
    pending_destroy_components_.push_back(&component);
}

void Scene::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->parent_) root = root->parent_;
  // LoadSceneNow reads this flag on roots only, hence the climb.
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
    // want is the index of the next name to find going up. For "A/C" and an object C under B under
    // A it starts at 0, B doesn't match, A brings it to -1, and C is found. A single name starts
    // at -1 and needs no ancestor.
    for (Object* a = o->parent_; a && want >= 0; a = a->parent_)
      if (a->name_ == names[want]) --want;
    if (want < 0) found.push_back(o);
  }
  return found;
}

// There is one slot: a later request in the same frame replaces an earlier one, and a negative
// index asks for nothing.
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
  // Destroy queued these roots, but DestroyNow frees them right here; left in the queue, they
  // would be freed pointers when ProcessDestroys runs next.
  pending_destroy_.erase(std::remove_if(pending_destroy_.begin(), pending_destroy_.end(),
                                        [&](Object* o) {
                                          return std::find(leaving.begin(), leaving.end(), o) != leaving.end();
                                        }),
                         pending_destroy_.end());
  DestroyNow(leaving);
  ProcessDestroys();

  buildIndex_ = buildIndex;
  // Survivors keep the slots below firstNew, so with two of them GoLive wakes from index 2 on.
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
    // Awake may have ended the component or switched its object off. In the second case the next
    // activation skips Awake and goes on from the enabled check.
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

// The one way a component ends: it stops being active, its OnDestroy runs, its routines stop (those its
// OnDestroy started too) and the frame's lists forget it. Its object frees it.
void Scene::EndComponent(Component& c) {
  DeactivateComponent(c, true);
  c.destroyed_ = true;
  // A component that was never awoken gets no OnDestroy. destroyed_ is already set, so enabling
  // the component from this hook runs nothing.
  if (c.awoken_) c.OnDestroy();
  engine_.routines().StopOwnedBy(&c);
  if (c.liveIndex_ >= 0) {
    // Nulled rather than erased, so the liveIndex_ of the others stays right and walks over the
    // list skip the slot; EndOfFrame closes the gap.
    live_components_[c.liveIndex_] = nullptr;
    std::replace(late_components_.begin(), late_components_.end(), &c, static_cast<Component*>(nullptr));
    compactLive_ = true;
  }
  if (c.startQueued_) {
    pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), &c), pending_start_.end());
    c.startQueued_ = false;
  }
}

// disable=true runs OnDisable over the tree; disable=false ends its components.
void Scene::TearDown(Object& o, bool disable) {
  if (disable) o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (disable)
      DeactivateComponent(c, true);
    else
      EndComponent(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) TearDown(*o.children_[i], disable);
}

void Scene::EraseObject(Object& o) {
  // Queued taps and the focus may point into this tree, so they let go before the erase frees it.
  ForgetTapsInside(o);
  focus_.Forget(o);
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
  if (it != list.end()) list.erase(it);
}

// The one destroy sequence of objects: all of them leave the hierarchy first (every OnDisable), then every
// OnDestroy runs, then they are freed.
void Scene::DestroyNow(const std::vector<Object*>& objects) {
  // Each pass covers the whole list before the next begins, so a hook of one object can still
  // reach the others.
  for (Object* o : objects) TearDown(*o, true);
  for (Object* o : objects) TearDown(*o, false);
  for (Object* o : objects) EraseObject(*o);
}

void Scene::ProcessDestroys() {
  // Hooks can ask for more destroys. Swapping the queues out lets them add to empty ones, and the
  // loop goes on until both stay empty.
  while (!pending_destroy_.empty() || !pending_destroy_components_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pending_destroy_components_);
    for (Component* c : comps) {
      Object& o = *c->object_;
      if (o.destroyPending_) continue;  // goes with its object
      EndComponent(*c);
      auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == c; });
      if (it != o.components_.end()) o.components_.erase(it);
    }
    // When a child and then its parent are destroyed in one frame, both are queued; the child is
    // dropped from the batch, since freeing the parent frees it too.
    std::vector<Object*> batch;
    batch.swap(pending_destroy_);
    // Only the topmost of each destroyed subtree is torn down; it takes its children along.
    batch.erase(std::remove_if(batch.begin(), batch.end(),
                               [](Object* o) { return o->parent_ && o->parent_->destroyPending_; }),
                batch.end());
    for (Object* o : batch) DestroyNow({o});
  }
}

void Scene::RunPendingStarts() {
  // A Start may wake components that queue a Start of their own, which the next round runs. The
  // cap bounds a chain: if each Start queues one more, 16 run now and the next waits in
  // pending_start_ for another call.
  for (int round = 0; round < 16 && !pending_start_.empty(); ++round) {
    std::vector<Component*> batch;
    batch.swap(pending_start_);
    for (Component* c : batch) {
      // Cleared even if the component is skipped below: one that is merely inactive is queued
      // again by its next activation.
      c->startQueued_ = false;
      // A component whose object is on its way out (a duplicate manager) never first-runs.
      if (c->destroyed_ || c->started_ || !c->active_ || c->object_->destroyPending_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::UpdateAll() {
  // Components awoken by an Update lie past n and wait for the next frame. The list is reached by
  // index because it may grow and move meanwhile.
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
    // Cleared first, so that a LoadScene called during the load is kept for the end of the next
    // frame.
    pendingLoad_ = -1;
    LoadSceneNow(index);
  }
  if (compactLive_) {
    compactLive_ = false;
    // Closes the gaps in order: A, null, C becomes A, C, and the liveIndex_ of C goes from 2 to 1.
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
  FindPressed();
}

void Scene::SendFocus(bool hasFocus) {
  // Unlike UpdateAll, this doesn't ask for started_, so an active component can hear it before its
  // first run.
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
  for (Object* o : all) Destroy(*o);
  // DestroyNow frees the objects itself, so entries left in these queues would point to freed
  // memory.
  pending_destroy_.clear();
  pending_destroy_components_.clear();
  DestroyNow(all);
  roots_.clear();  // and what their OnDisable or OnDestroy made
  live_components_.clear();
  late_components_.clear();
  pending_start_.clear();
}
}  // namespace engine
