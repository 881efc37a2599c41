// The pictures of one cuisine's questions, parallel to its questions: entry n
// belongs to question n. Pictures are asset paths. Never saved. The dish's
// name is kept here too, beside its picture: it is shown under the picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/question_data.h"

namespace records {

struct QuestionSprites {
  std::string questionImage;  // the dish shown as the question
  std::array<std::string, kOptionCount> questionOptions;  // entry k on the option button at position k
  std::string questionName = {};  // translation key of the dish's name, shown under its picture

  bool operator==(const QuestionSprites&) const = default;
};

struct QuestionSpritesData {
  std::vector<QuestionSprites> questionSprites;

  bool operator==(const QuestionSpritesData&) const = default;
};

}  // namespace records
