// The text shown for a translation key in the player's language, as the game
// hands it to the stand-ins of the phone's SDKs, whose screens speak it too.
#pragma once

#include <functional>
#include <string>

namespace platform {

using TextLookup = std::function<std::string(const std::string& key)>;

}  // namespace platform
