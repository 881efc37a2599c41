// The scene: the tree of scene objects and the lifecycle that drives their
// components. Objects made while a scene is being built stay dormant until the
// build is done; then every object, in tree order, gets its components awoken
// and enabled, and the first runs follow before the first frame. Destruction
// and scene loads take effect at the end of the frame that asks for them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_focus.h"
#include "engine/object.h"
#include "engine/scene_walk.h"

namespace engine {

class Engine;
struct DrawList;

// How a tap aimed at one object went.
enum class TapResult {
  Handled,          // a widget on it, or up its parents, took it
  NotTaken,         // nothing on it or up its parents takes taps
  Inactive,         // it was not active in the hierarchy (or was gone)
  TakenByOpenList,  // an open list or menu took it first (picked an option or closed itself)
  Covered,          // something drawn over its middle took it, as a player's tap there would land
  Unreachable,      // its middle is off the screen, or clipped off by a list it lies in: no finger gets there
};

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  // --- objects ---
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A copy of original and its children, as a new top-level object placed
  // where the original is in the world.
  Object& Instantiate(const Object& original);
  // An active copy (whatever the original's own switch) placed at a world
  // position with a world rotation before its components wake; the position
  // keys of its own timelines play around that place.
  Object& Instantiate(const Object& original, Vec3 worldPosition, float worldRotationZ);
  void Destroy(Object& object);
  void Destroy(Component& component);
  // Keeps a top-level object (and its children) alive across scene loads.
  void DontDestroyOnLoad(Object& object);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // Every object matched by names joined with '/', each name an ancestor
  // (not necessarily the parent) of the next.
  std::vector<Object*> FindAll(std::string_view query) const;

  // --- scene loading by build index ---
  void SetBuildScenes(std::vector<Builder> builders) { builders_ = std::move(builders); }
  int buildSceneCount() const { return static_cast<int>(builders_.size()); }
  // Asks for a load at the end of this frame.
  void LoadScene(int buildIndex);
  // Loads at once (the first load, before any frame).
  void LoadSceneNow(int buildIndex);
  int buildIndex() const { return buildIndex_; }
  // False while a scene is being built: components wait to be awoken.
  bool live() const { return live_; }

  // --- frame phases, called by the engine ---
  void RunPendingStarts();
  void UpdateAll();
  void EndOfFrame();
  void SendFocus(bool hasFocus);
  void SendPause(bool paused);
  void SendQuit();
  // Ends every component, survivors included (the application quitting).
  void TearDownAll();

  // --- drawing and pointer input ---
  void Draw(DrawList& list) const;
  // The tap lands on the topmost raycast target under the point (pixels,
  // y pointing down) and goes to the first widget up its parents that takes it.
  bool Tap(Vec2 screenPixel);
  // A tap aimed at one object, at the middle of its rectangle: it goes to the
  // first widget on it or up its parents that takes it, after the same open
  // list or menu rule as Tap.
  TapResult TapOn(Object& target);
  // The path of what covered the last aimed tap that was Covered, or of what clipped one that was
  // Unreachable (empty: it was off the screen).
  const std::string& lastTapCover() const { return lastTapCover_; }
  // Taps wait for the tap phase of the next frame and are delivered there in
  // the order they came. done hears how an aimed tap went; a target destroyed
  // before then counts as inactive.
  void QueueTap(Vec2 screenPixel) { taps_.push_back({screenPixel, nullptr, {}}); }
  void QueueTapOn(Object& target, std::function<void(TapResult)> done) {
    taps_.push_back({{}, &target, std::move(done), true});
  }
  // The tap phase, called by the engine.
  void DeliverTaps();
  // The back key of this frame: an open list or menu takes it (true) and
  // closes; then no component may see it this frame.
  bool TakeBackKey();
  // A panel that the back key closes before anything else sees it (a dialog over a screen): while one is
  // registered and active, the newest takes the back key (its OnBack) as an open list does, without taking taps.
  void AddBackTaker(Component& taker);
  void RemoveBackTaker(Component& taker);
  // A drag goes to the first widget, up the parents of what is under the press
  // point, that takes drags. Nothing drags while a list or menu is open.
  bool Drag(Vec2 pressPixel, Vec2 nowPixel);
  // The pointer's release goes the same way, to OnPointerUp (see Engine::QueueRelease).
  bool Release(Vec2 pressPixel, Vec2 releasePixel, bool afterDrag);
  // The mouse wheel at a pixel goes to the first widget up the parents of what is under it that takes it.
  bool Scroll(Vec2 screenPixel, float notches);
  // While a drag is handed out: where its press was, in world units.
  Vec2 dragPressWorld() const { return dragPressWorld_; }
  // The pointer held down at a pixel (nullopt: released), from the platform.
  // The button under it, if any, is drawn pressed from the end of the frame.
  void SetHeld(std::optional<Vec2> screenPixel) { held_ = screenPixel; }
  // Whether the pointer is held down on o or on something inside it.
  bool HeldOn(const Object& o);
  const Component* pressed() const { return pressed_; }
  // An open list or menu that takes the next tap outside it (nullptr: none).
  void SetModal(Component* widget) { modal_ = widget; }
  Component* modal() const { return modal_; }
  // The topmost object with a raycast target under a pixel (y down), clipping respected; nullptr: none.
  Object* TopAt(Vec2 screenPixel) { return HitAt(screenPixel); }
  // The keyboard's and gamepad's focus over the controls.
  KeyFocus& focus() { return focus_; }
  const KeyFocus& focus() const { return focus_; }
  // Screen size in pixels, set by the platform.
  Vec2 screenSize{540, 960};
  // Strips along the top and bottom edges of the screen, in pixels, that the
  // platform covers (a banner advert): an interface Canvas lies between them.
  struct Insets {
    float top = 0, bottom = 0;
  };
  Insets screenInsets;

 private:
  friend class Object;
  friend class Component;
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c, bool objectGoingInactive);
  void Register(Component& c);
  void EndComponent(Component& c);
  void TearDown(Object& o, bool disable);
  void DestroyNow(const std::vector<Object*>& objects);
  void EraseObject(Object& o);
  void GoLive(size_t firstNewRoot);
  std::unique_ptr<Object> CopyDormant(const Object& original);
  Object& AddLiveRoot(std::unique_ptr<Object> root, const Object& original);
  void ProcessDestroys();
  // One walk of the tree into the draw list.
  void DrawWalk(DrawList& list) const;
  // The topmost object with a raycast target under a pixel, clipping respected.
  Object* HitAt(Vec2 screenPixel);
  // The open list or menu's part of a tap: true when there is one (it took the tap).
  bool TapOpenList(Vec2 screenPixel);
  // The first widget from o up its parents that takes a tap at a world point.
  static bool TapUpFrom(Object* o, Vec2 worldPoint);
  // Hands a drag or a release to the first widget up from what lies under the press that takes it.
  template <class Take>
  bool PassFromPress(Vec2 pressPixel, Vec2 nowPixel, Take&& take);
  // The end of the frame's look at the held pointer: the button under it is drawn pressed.
  void FindPressed();
  // Aimed taps whose target is o or inside it lose their target (o is about to go).
  void ForgetTapsInside(const Object& o);

  struct QueuedTap {
    Vec2 pixel;
    Object* target;
    std::function<void(TapResult)> done;
    bool aimed = false;
  };

  Engine& engine_;
  // Their stacks stay warm between frames; a hit test while a widget draws has a walker of its own.
  mutable SceneWalker drawWalker_;
  SceneWalker hitWalker_;
  std::vector<ClipRect> hitClips_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> live_components_;
  std::vector<Component*> late_components_;  // the live ones with a LateUpdate of their own, in the same order
  std::vector<Component*> pending_start_;
  std::vector<Object*> pending_destroy_;
  std::vector<Component*> pending_destroy_components_;
  std::vector<Builder> builders_;
  int buildIndex_ = -1;
  int pendingLoad_ = -1;
  bool live_ = true;
  bool compactLive_ = false;
  Component* modal_ = nullptr;
  Vec2 dragPressWorld_{0, 0};
  std::string lastTapCover_;
  std::vector<Component*> backTakers_;
  std::optional<Vec2> held_;
  const Component* pressed_ = nullptr;  // found again at the end of every frame
  std::vector<QueuedTap> taps_, tapsNow_;
  KeyFocus focus_{*this};
};

}  // namespace engine
