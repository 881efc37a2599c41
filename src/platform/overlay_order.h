// Where the stand-in SDKs' own screens lie among the scene's top-level
// objects (Object::sortingOrder): over everything of the game, including the
// copies it places while they show (flying keys, bursts), and a full-screen
// advert over a game-services screen.
#pragma once

namespace platform {

inline constexpr int kGameServicesScreenOrder = 100;
inline constexpr int kAdvertOrder = 200;

}  // namespace platform
