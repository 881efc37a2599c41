/*
 * Raises a linked flag when enabled and places burst copies around the object on request.
 */
#include "presentation/pop_up_manager.h"

#include "engine/engine.h"

namespace presentation {

void PopUpManager::OnEnable() {
  if (popUpIsActive) *popUpIsActive = true;
}

void PopUpManager::DeployStarEffect(int effectIndex) {
  // The two lists may differ in length, so the index must fit both.
  if (effectIndex < 0 || effectIndex >= static_cast<int>(effects.size()) ||
      effectIndex >= static_cast<int>(posToAdd.size()) || !effects[effectIndex])
    return;
  const engine::Vec3 at = object().WorldPosition() + posToAdd[effectIndex];
  scene().Instantiate(*effects[effectIndex], at, object().WorldRotationZ());
}

}  // namespace presentation
