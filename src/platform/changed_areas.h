// Where a frame's pixels can differ from the last one's: a few rectangles
// that cover every piece that was added, removed or changed (in its old place
// and its new one). Redrawing only there, with each piece clipped to them,
// gives the same pixels as drawing the whole frame, because SDL's fills,
// triangles and unscaled copies draw the same pixels whatever the clip (scaled
// copies are drawn unscaled from a picture of their size: scaled_copies.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/frame_pieces.h"

namespace platform {

// Fills areas (none: the frames look the same) and returns true, or returns
// false when the whole frame should be drawn: another size or clear colour,
// or changes over most of the screen.
bool ChangedAreas(const FramePieces& before, const FramePieces& after, std::vector<SDL_Rect>& areas);

}  // namespace platform
