/*
 * Plays both timelines in the same call; a null one is skipped.
 */
#include "presentation/timeline_manager.h"

#include "engine/timeline.h"

namespace presentation {

void TimelineManager::NextQuestionAnim() {
  if (questionImage) questionImage->Play();
  if (questionButtons) questionButtons->Play();
}

}  // namespace presentation
