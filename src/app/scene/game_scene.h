// The game's one scene: the managers first (so every component that wakes
// finds their Instance), then the interface at the reference resolution
// 1080 x 1920 with every screen and pop-up, linked to the controller.
#pragma once

#include "engine/scene.h"

namespace app {

struct GameContext;

void BuildGameScene(engine::Scene& scene, GameContext& context);

}  // namespace app
