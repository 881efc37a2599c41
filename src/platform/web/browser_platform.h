// The browser's screen: SDL's emscripten video on the page's canvas, which
// the page sizes (the whole window in portrait, the game's portrait shape
// letterboxed in landscape), drawn at the screen's device pixels so that it
// stays sharp on high-density screens, resized and rotated live. Mouse and
// touch come as SDL events; Escape is the back key; the page going hidden
// is focus loss, told by the page (see app/web/web_main.cpp).
#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform {

std::unique_ptr<Platform> CreateBrowserPlatform(const PlatformConfig& config, engine::Log& log);

}  // namespace platform
