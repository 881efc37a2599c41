// A small scrolling list for the tests of drags: a 200 x 400 view centred on a 400 x 800 screen (screen
// pixels are interface units, no canvas), clipped, over rows of 100 units (90 drawn) that take taps.
#pragma once

#include "engine/scene.h"
#include "engine/widgets/scroll_rect.h"

namespace cqtest {

// Builds the list into the scene (the screen becomes 400 x 800); contentHeight units of content.
engine::ScrollRect& BuildScrollList(engine::Scene& scene, float contentHeight);

}  // namespace cqtest
