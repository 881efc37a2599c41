/*
 * Clamps and stores both counts, then redraws the label and marks from them, skipping null
 * widgets.
 */
#include "quiz/question_progress.h"

#include <algorithm>
#include <string>

#include "engine/text/rich_text_label.h"
#include "engine/widgets/image.h"

namespace quiz {

void QuestionProgress::Show(int truePoint, int wrongPoint) {
  found_ = std::clamp(truePoint, 0, kNeeded);
  mistakes_ = std::clamp(wrongPoint, 0, kNeeded);
  if (foundText) foundText->SetText(std::to_string(found_) + "/" + std::to_string(kNeeded));
  // Every mark is recoloured, so a lower count empties marks again: at 2, marks 0 and 1 fill.
  for (size_t k = 0; k < mistakeMarks.size(); ++k)
    if (mistakeMarks[k]) mistakeMarks[k]->color = static_cast<int>(k) < mistakes_ ? filledMark : emptyMark;
}

}  // namespace quiz
