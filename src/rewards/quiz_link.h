// What the rewarded adverts ask of the quiz, which they know only through
// this interface (the scene's assembly hands the advert manager an
// implementation, AdManager::quizLink): the loading pop-up while an advert comes
// up, the dish being played (its silver-key advert pays once) and going on
// into the dish once an advert has paid its pass ticket.
#pragma once

#include "records/question_data.h"

namespace rewards {

class QuizLink {
 public:
  virtual ~QuizLink() = default;

  virtual void ShowLoadingPopUp() = 0;
  virtual void HideLoadingPopUp() = 0;
  // nullptr when no dish is being played.
  virtual records::Question* CurrentQuestion() const = 0;
  virtual void EnterQuestionAfterPopUp() = 0;
};

}  // namespace rewards
