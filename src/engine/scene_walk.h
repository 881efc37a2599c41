// Where the scene's objects lie on the screen. WalkScene visits every active
// object in drawing order (the lowest top-level object first, each parent
// before its children), carrying each object's frame to screen pixels, its
// alpha and the clip rectangle its clipping parents give it. Drawing and
// hit-testing are walks; the frame of one object, and whether a clipping
// parent cuts a pixel of it off, come from its place in the world.
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class Object;
class Scene;

// World (y up) to the screen's pixels (y down).
Affine2D WorldToPixel(const Scene& scene);

// An object's frame on screen: its frame to pixels (y down) and its rectangle in that frame.
struct ScreenFrame {
  Affine2D toPixel;
  Rect rect;
  // The box around its four corners on screen (a turned object gives the box around it).
  Rect Box() const;
  // The same box in whole pixels, as a clip rectangle.
  ClipRect ClipBox() const;
};

ScreenFrame ScreenFrameOf(const Object& o);
// The object's rectangle on screen (pixels, y down): the box around its four corners.
inline Rect ScreenBox(const Object& o) { return ScreenFrameOf(o).Box(); }

// Whether an active component of o clips what its children draw.
bool ClipsChildren(const Object& o);
bool InClip(const ClipRect& clip, Vec2 pixel);
ClipRect Intersect(ClipRect a, ClipRect b);
// The nearest clipping parent of o whose rectangle leaves the pixel out (nullptr: none does).
const Object* ClipperHiding(const Object& o, Vec2 pixel);

// One object as a walk reaches it.
struct WalkStep {
  Object& object;
  Affine2D toPixel;  // the object's frame to screen pixels
  Rect rect;         // its rectangle in its own frame
  float alpha;       // its alpha times its parents'
  int clip;          // index into the walk's clip rectangles, -1 for none
};

// Reuse one walker for walks of a scene: it keeps its working stack between them.
class SceneWalker {
 public:
  // Visits every active object in drawing order: visit(const WalkStep&) runs before the object's children are
  // reached. The clip rectangles of clipping objects are appended to clips as the walk passes them (each
  // intersected with the one it lies in), after the object's own visit.
  template <class Visit>
  void Walk(const Scene& scene, std::vector<ClipRect>& clips, Visit&& visit) {
    Begin(scene);
    while (!stack_.empty()) {
      const Pending p = stack_.back();
      stack_.pop_back();
      const WalkStep step = Enter(p);
      if (step.clip == kInactive) continue;
      visit(step);
      Leave(p, step, clips);
    }
  }

 private:
  static constexpr int kInactive = -2;
  struct Pending {
    Object* o;
    Affine2D parentToPixel;
    Vec2 parentSize, parentPivot;
    float alpha;
    int clip;
  };
  void Begin(const Scene& scene);
  // The object's step (clip kInactive: it is not active in the hierarchy, and neither it nor its children are visited).
  WalkStep Enter(const Pending& p) const;
  // Adds its clip rectangle if it clips, and its children to the walk.
  void Leave(const Pending& p, const WalkStep& step, std::vector<ClipRect>& clips);

  std::vector<Pending> stack_;
  std::vector<Object*> roots_;
};

}  // namespace engine
