// Where the stand-in SDKs' own screens lie among the scene's top-level
// objects (Object::sortingOrder): over everything of the game, including the
// copies it places while they show (flying keys, bursts). A game-services
// screen is another app's screen on a phone: it covers the game's banner too.
#pragma once

namespace platform {

inline constexpr int kAdvertOrder = 200;
inline constexpr int kGameServicesScreenOrder = 300;

}  // namespace platform
