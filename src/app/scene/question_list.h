// A cuisine's list of dish cards, each as tall as it needs: it stacks them
// from the top of the list's content, in one column or, where the content is
// wide enough for two cards side by side (a landscape window), in two, each
// pair starting level. The content becomes as tall as its cards, and the
// list's scroll stays within it. It lays the cards out again whenever a card
// says its height changed and whenever the number of columns changes.
#pragma once

#include <vector>

#include "engine/component.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace app::scene {

class QuestionList : public engine::ComponentOf<QuestionList> {
 public:
  static constexpr const char* kTypeName = "QuestionList";

  std::vector<engine::Object*> cards;  // in the list's order; their heights are their sizeDelta.y
  engine::ScrollRect* scroll = nullptr;  // the view that scrolls the content
  float cardWidth = 980;
  float gap = 24;         // between cards, and under the last
  float columnGap = 40;   // between the two columns

  // Places every card and sizes the content.
  void Arrange();
  // One column, or two where the content is wide enough.
  int columns() const;

  void OnEnable() override { Arrange(); }
  void Update() override;

 private:
  int arrangedColumns_ = 0;
};

}  // namespace app::scene
