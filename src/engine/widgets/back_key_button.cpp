#include "engine/widgets/back_key_button.h"

#include "engine/scene.h"
#include "engine/widgets/button.h"

namespace engine {

// Taken off the scene's list when it stops being active.
void BackKeyButton::OnEnable() { scene().AddBackTaker(*this); }

void BackKeyButton::OnBack() {
  if (button) button->Press();
}

void BackKeyButton::OnCloned(const CloneMap& map) {
  if (!button) return;
  if (auto it = map.find(&button->object()); it != map.end()) button = it->second->GetComponent<Button>();
}

}  // namespace engine
