/*
 * Keeps a tree of named nodes in step with its scene: which nodes are active, and where each
 * rectangle lands on the screen. Once the scene is live, SetActive and AddChild pass the active
 * state down the tree, a node's components being switched before its children. Placement goes the
 * other way: size, transform, scale and alpha are worked out on each call by climbing to the root.
 * Nothing of it is cached, so a changed rect or screen size shows in the next call.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
Object::~Object() = default;

std::string Object::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Before the scene is live only the flag is recorded: no component is called and
  // activeInHierarchy_ stays as it was.
  if (!scene_->live()) return;
  RefreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // What lies below depends only on this value and its own flags, so an unchanged value ends the
  // walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // Goes by index because a component may add another while it is activated, and the growing
    // vector would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
      scene_->ActivateComponent(*components_[i]);
      if (!activeInHierarchy_) return;  // a component hid its own object
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) scene_->DeactivateComponent(*components_[i], true);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchyActive(activeInHierarchy_);
}

Object& Object::AddChild(std::string name) {
  auto child = std::make_unique<Object>(*scene_, std::move(name));
  Object& ref = *child;
  child->parent_ = this;
  // A child added under an object that is being destroyed is marked as well, since it goes with
  // its parent.
  child->destroyPending_ = destroyPending_;
  children_.push_back(std::move(child));
  if (scene_->live()) ref.RefreshHierarchyActive(activeInHierarchy_);
  return ref;
}

// An empty path gives the object itself. Among children of the same name the first is taken,
// without going back to try the next: with two children "a", "a/b" looks for "b" only in the
// first.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

Object* Object::FindDescendant(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (Object* found = ch->FindDescendant(name)) return found;
  }
  return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  if (scene_->live() && activeInHierarchy_) scene_->ActivateComponent(ref);
}

Vec2 Object::RectSize() const {
  if (parent_) {
    const Vec2 ps = parent_->RectSize();
    // Anchors 0 to 1 in a 200x100 parent with sizeDelta (-20, -10) give 180x90; equal anchors give
    // sizeDelta itself.
    return (rect.anchorMax - rect.anchorMin) * ps + rect.sizeDelta;
  }
  if (canvasScale_ > 0) {
    const Rect area = CanvasArea();
    return Vec2{area.w, area.h} * (1.0f / canvasScale_);
  }
  return rect.sizeDelta;
}

Rect Object::CanvasArea() const {
  const Vec2 screen = scene_->screenSize;
  if (!canvasWithinInsets_) return {0, 0, screen.x, screen.y};
  const Scene::Insets& in = scene_->screenInsets;
  const float bottom = std::clamp(in.bottom, 0.0f, screen.y);
  // A screen 1000 high with insets of 50 below and 100 above leaves 850. At least one pixel stays,
  // so the canvas size can't fall to zero; the inner min keeps clamp's lower bound from passing
  // its upper one on a screen under a pixel high.
  const float height = std::clamp(screen.y - bottom - std::max(0.0f, in.top), std::min(1.0f, screen.y), screen.y);
  return {0, bottom, screen.x, height};
}

Affine2D Object::LocalToParent(Vec2 parentSize, Vec2 parentPivot, Vec2* sizeOut) const {
  Vec2 pivotPos;
  Vec2 size;
  float scaleX = localScale.x, scaleY = localScale.y;
  if (parent_) {
    // The parent's frame has its origin at the parent's pivot, so its bottom-left corner is at
    // minus size times pivot.
    const Vec2 pmin = parentSize * parentPivot * -1.0f;
    const Vec2 amin = pmin + rect.anchorMin * parentSize;
    const Vec2 amax = pmin + rect.anchorMax * parentSize;
    size = (amax - amin) + rect.sizeDelta;
    pivotPos = amin + (amax - amin) * rect.pivot + rect.anchoredPosition;
  } else if (canvasScale_ > 0) {
    const Rect area = CanvasArea();
    size = Vec2{area.w, area.h} * (1.0f / canvasScale_);
    // A canvas root is placed by its screen area alone; its anchoredPosition plays no part.
    pivotPos = Vec2{area.x, area.y} + Vec2{area.w, area.h} * rect.pivot;
    scaleX *= canvasScale_;
    scaleY *= canvasScale_;
  } else {
    size = rect.sizeDelta;
    pivotPos = rect.anchoredPosition;
  }
  if (sizeOut) *sizeOut = size;
  // The last factor acts first: a point is scaled, then turned about the pivot, then moved to the
  // pivot's place.
  Affine2D m = Affine2D::Translate(pivotPos);
  if (localEulerAngles.z != 0) m = m * Affine2D::RotateDegrees(localEulerAngles.z);
  if (scaleX != 1 || scaleY != 1) m = m * Affine2D::Scale({scaleX, scaleY});
  return m;
}

Affine2D Object::LocalToParent() const {
  if (!parent_) return LocalToParent({}, {}, nullptr);
  return LocalToParent(parent_->RectSize(), parent_->rect.pivot, nullptr);
}

Affine2D Object::LocalToWorld() const {
  const Affine2D local = LocalToParent();
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Rect Object::LocalRect() const {
  const Vec2 size = RectSize();
  return {-size.x * rect.pivot.x, -size.y * rect.pivot.y, size.x, size.y};
}

Vec3 Object::WorldPosition() const {
  const Vec2 p = LocalToWorld().Apply({0, 0});
  return {p.x, p.y, 0};
}

// anchoredPosition shifts the pivot one to one in the parent's frame, so adding the distance still
// to go is enough and the anchors needn't be solved for. The z of world is not used.
void Object::SetWorldPosition(Vec3 world) {
  const Affine2D parentToWorld = parent_ ? parent_->LocalToWorld() : Affine2D{};
  const Vec2 inParent = parentToWorld.Inverse().Apply({world.x, world.y});
  const Vec2 now = LocalToParent().Apply({0, 0});
  rect.anchoredPosition = rect.anchoredPosition + (inParent - now);
}

float Object::WorldRotationZ() const {
  return localEulerAngles.z + (parent_ ? parent_->WorldRotationZ() : 0.0f);
}

// Multiplies the scales axis by axis and leaves rotation out, so it is exact only without uneven
// scales above a turned object: a child turned 90 degrees under a scale of (2, 1) still reports x
// as 2.
Vec3 Object::LossyScale() const {
  Vec3 s = localScale;
  if (!parent_ && canvasScale_ > 0) s = {s.x * canvasScale_, s.y * canvasScale_, s.z};
  if (!parent_) return s;
  const Vec3 p = parent_->LossyScale();
  return {s.x * p.x, s.y * p.y, s.z * p.z};
}

float Object::WorldAlpha() const { return alpha * (parent_ ? parent_->WorldAlpha() : 1.0f); }

}  // namespace engine
