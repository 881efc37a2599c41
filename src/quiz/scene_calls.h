// Small calls the quiz's components share: showing and hiding scene objects
// that may not be linked, and playing a named sound through AudioManager.
#pragma once

#include "engine/object.h"
#include "presentation/audio_manager.h"

namespace quiz {

inline void ShowObject(engine::Object* o) {
  if (o) o->Show();
}

inline void HideObject(engine::Object* o) {
  if (o) o->Hide();
}

using presentation::PlaySound;

}  // namespace quiz
