// The effect component of a pop-up: each time its pop-up is shown it tells
// the game controller that a pop-up is open (raises the controller's
// popUpIsActive, which the scene's assembly links; only the controller's
// CloseAllPopUps clears it), and it spawns star bursts around the pop-up when
// the pop-up's animation or controls ask for them.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace presentation {

class PopUpManager : public engine::ComponentOf<PopUpManager> {
 public:
  static constexpr const char* kTypeName = "PopUpManager";

  std::vector<engine::Object*> effects;   // burst templates, by index
  std::vector<engine::Vec3> posToAdd;     // parallel: world offset from the pop-up
  bool* popUpIsActive = nullptr;           // the controller's flag, raised each time the pop-up shows

  // A copy of effects[effectIndex] as a new top-level object at the pop-up's
  // world position plus posToAdd[effectIndex], with the pop-up's world
  // rotation; nothing for an index outside either list. The copy is not
  // kept: a burst template ends itself (its timeline destroys it at the end).
  void DeployStarEffect(int effectIndex);

  void OnEnable() override;
};

}  // namespace presentation
