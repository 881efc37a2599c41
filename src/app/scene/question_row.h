// A dish's card on its cuisine's list, shaped by what the records say. A dish
// not passed yet is a compact card: its picture, its name, a line that asks
// for a tap ("Tap to play"; "Try again" once an attempt was lost) and three
// empty stars where its stars will stand. A passed dish shows its stars and
// its information text, the card as tall as that text. It sits on the entry's
// object after the entry's QuestionButton, so each time the entry refreshes
// the card follows at once; it also follows a change while the list is up.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class RichTextLabel;
}  // namespace engine

namespace quiz {
class QuestionButton;
}

namespace app::scene {

class QuestionList;

class QuestionRow : public engine::ComponentOf<QuestionRow> {
 public:
  static constexpr const char* kTypeName = "QuestionRow";

  quiz::QuestionButton* entry = nullptr;
  engine::Object* card = nullptr;              // the row, hanging from its top: its height is set here
  engine::RichTextLabel* stateText = nullptr;  // the line under the name (its translator follows its key)
  engine::Object* openStars = nullptr;         // three empty stars, shown while no badge is
  engine::Object* infoBox = nullptr;           // holds the entry's information label, sized to its text
  QuestionList* list = nullptr;                // told when the card's height changes

  float compactHeight = 240;  // the picture with its margins
  float infoTop = 235;        // from the card's top
  float bottomMargin = 24;    // under the information text
  std::string tapKey = "DISH_TAP_TO_PLAY";
  std::string tryAgainKey = "DISH_TRY_AGAIN";
  engine::Color tapColor, tryAgainColor;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  // The information text's height at the label's width and pixel scale.
  float MeasureInfo(const std::string& text);

  // What the card was last shaped for.
  bool shaped_ = false;
  std::string infoKey_;  // empty: no information text shown
  float infoScale_ = 0;
};

}  // namespace app::scene
