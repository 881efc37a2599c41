/*
 * Pages by shifting the strip's anchored x: a move right takes it from 0 to -1080.
 */
#include "presentation/tutorial.h"

#include "engine/object.h"

namespace presentation {

void Tutorial::MoveRight() {
  if (scrollContent) scrollContent->rect.anchoredPosition.x -= kPageWidth;
}

void Tutorial::MoveLeft() {
  if (scrollContent) scrollContent->rect.anchoredPosition.x += kPageWidth;
}

}  // namespace presentation
