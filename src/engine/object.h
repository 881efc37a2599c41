// A scene object: a named node of the scene tree with an interface rectangle,
// an active flag and components. Positions live in world space, which is the
// screen in pixels with y pointing up; a canvas root scales its rectangle
// from the reference resolution to the screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Scene;

// Where an interface rectangle sits in its parent, as engines usually do it:
// the anchors are fractions of the parent's rectangle, the pivot a fraction of
// this one, and the anchored position the pivot's offset from the anchor point.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
};

class Object {
 public:
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Path of names from the root, joined by '/'.
  std::string Path() const;

  // --- activity ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  // Set when Destroy was called on it or an ancestor; gone at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // --- hierarchy ---
  Object& AddChild(std::string name);
  // The direct child with this name; "a/b" walks down direct children.
  Object* Find(std::string_view path) const;
  // The first descendant (depth first) with this name.
  Object* FindDescendant(std::string_view name) const;

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void Attach(std::unique_ptr<Component> component);

  // --- placement ---
  RectTransform rect;
  Vec3 localScale{1, 1, 1};
  Vec3 localEulerAngles{0, 0, 0};  // only z turns a 2D interface
  float alpha = 1.0f;               // multiplies the alpha of everything drawn under it
  // Of a top-level object: where it and its children lie among the others. A higher order is drawn over a
  // lower one and takes the taps there; equal orders lie in the order they were made, the newest on top.
  int sortingOrder = 0;

  // Size of the rectangle, from the parent's size and the anchors.
  Vec2 RectSize() const;
  // This object's frame (origin at its pivot) to its parent's frame.
  Affine2D LocalToParent() const;
  Affine2D LocalToWorld() const;
  // Its rectangle in its own frame.
  Rect LocalRect() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  float WorldRotationZ() const;
  Vec3 LossyScale() const;
  float WorldAlpha() const;
  // A canvas root sizes itself to the screen divided by this scale: to all of
  // it, or (within insets) to the part between the scene's screen insets.
  void SetCanvasScale(float scale) { canvasScale_ = scale; }
  void SetCanvasWithinInsets(bool within) { canvasWithinInsets_ = within; }
  float canvasScale() const { return canvasScale_; }
  // The screen area a canvas root lies on, in world pixels (y up).
  Rect CanvasArea() const;
  // The frame transform given the parent's size (cheaper during tree walks).
  Affine2D LocalToParent(Vec2 parentSize, Vec2 parentPivot, Vec2* sizeOut) const;

 private:
  friend class Scene;
  void SetParentActive(bool parentActive);
  void RefreshHierarchyActive(bool parentActiveInHierarchy);

  Scene* scene_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool survivesSceneLoad_ = false;
  float canvasScale_ = 0.0f;  // 0: not a canvas
  bool canvasWithinInsets_ = false;
};

}  // namespace engine
