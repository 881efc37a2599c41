/*
 * Press tests the state at the moment of the call, so pointer clicks and the back key obey one
 * check.
 */
#include "engine/widgets/button.h"

#include "engine/object.h"

namespace engine {

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
