#include "app/frame_pacing.h"

#include <algorithm>

namespace app {

double FramePacer::Next(const FrameFacts& facts) {
  if (!facts.shown) {
    // Nobody sees a frame: only timed work and events matter, looked at ten times a second.
    stillFrames_ = 0;
    return std::clamp(facts.secondsToWork, kFrame, kLongestHiddenWait);
  }
  stillFrames_ = facts.drawingChanged ? 0 : std::min(stillFrames_ + 1, kStillFramesBeforeWaiting);
  if (facts.stayingAwake || stillFrames_ < kStillFramesBeforeWaiting) return kFrame;
  return std::clamp(facts.secondsToWork, kFrame, kLongestStillWait);
}

}  // namespace app
