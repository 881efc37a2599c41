// The single-instance rule of the game's managers: the first one created
// claims the static Instance; a later one removes its own scene object. A
// manager gives the slot back when it is destroyed, so Instance never points
// at a destroyed manager.
#pragma once

#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

template <class T>
bool ClaimInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    self.scene().Destroy(self.object());
    return false;
  }
  instance = &self;
  return true;
}

template <class T>
void ReleaseInstance(T*& instance, T& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace engine
