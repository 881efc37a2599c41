// How the question being played is going: the count of right pictures found
// out of three and three mistake marks, one filled for each wrong tap. The
// controller hands it its truePoint and wrongPoint once a frame, before it
// judges the question, and not while a pop-up is up, so a result pop-up has
// the final count behind it.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

namespace quiz {

class QuestionProgress : public engine::ComponentOf<QuestionProgress> {
 public:
  static constexpr const char* kTypeName = "QuestionProgress";
  static constexpr int kNeeded = 3;  // right pictures to pass, and wrong taps to fail

  engine::RichTextLabel* foundText = nullptr;  // "<found>/3"
  std::vector<engine::Image*> mistakeMarks;    // three, filled from the first
  engine::Color emptyMark{1, 1, 1, 0.25f};
  engine::Color filledMark{1, 1, 1, 1};

  // Counts beyond three (a tap judged in the same frame as the third) show as three.
  void Show(int truePoint, int wrongPoint);
  int shownFound() const { return found_; }
  int shownMistakes() const { return mistakes_; }

 private:
  int found_ = -1, mistakes_ = -1;
};

}  // namespace quiz
