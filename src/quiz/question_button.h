// A question's entry on its cuisine's screen. Each time it becomes active it
// shows the question's picture, its star badge, the pass-ticket offer on a
// finished question that can still be improved, and the dish's information
// text once it has been passed; a tap opens the question.
#pragma once

#include "engine/component.h"

namespace engine {
class Button;
class Object;
class RichTextLabel;
}  // namespace engine

namespace records {
struct QuestionData;
struct QuestionSpritesData;
}  // namespace records

namespace quiz {

class QuestionButton : public engine::ComponentOf<QuestionButton> {
 public:
  static constexpr const char* kTypeName = "QuestionButton";

  records::QuestionData* questionData = nullptr;              // filled in when it becomes active
  records::QuestionSpritesData* questionSpriteData = nullptr;  // likewise
  int questionNumber = 0;
  engine::Object* threeStarsDegree = nullptr;
  engine::Object* twoStarsDegree = nullptr;
  engine::Object* oneStarsDegree = nullptr;
  engine::Object* noStarsDegree = nullptr;
  engine::Object* ticketPanel = nullptr;  // its button is bound to SpendPassTicketPopUp
  engine::RichTextLabel* questionInfo = nullptr;
  engine::Button* questionButton = nullptr;  // its own button, found when it becomes active
  bool isBasic = false;  // belongs to BASIC whatever cuisine the controller is in

  // Hides the badges and the ticket offer, makes the entry tappable.
  void ResetQuestionButton();
  // The entry's tap: this question becomes the controller's and is laid out.
  void BringQuestion();
  // The ticket offer's tap: asks to spend a pass ticket on this question.
  void SpendPassTicketPopUp();

  void OnEnable() override;

 private:
  void Refresh();
};

}  // namespace quiz
