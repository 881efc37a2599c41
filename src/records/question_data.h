// The progress of one cuisine's questions. The position in questions is the
// question number; every question has six answer options.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace records {

inline constexpr int kOptionCount = 6;

struct Question {
  std::string questionInfo;  // translation key of the dish's information text
  bool isQuestionAnswered = false;
  bool isAdWatched = false;
  bool isQuestionPlayedMoreThanOne = false;
  bool infoHintHasUsed = false;
  int32_t questionPoint = 0;  // stars of the latest pass, 0 to 3
  std::array<int32_t, kOptionCount> correctAnswerID{};  // non-zero: that option is correct
  std::array<bool, kOptionCount> clickedButtons{};      // tapped in the current attempt

  bool operator==(const Question&) const = default;
};

struct QuestionData {
  std::vector<Question> questions;

  bool operator==(const QuestionData&) const = default;
};

}  // namespace records
