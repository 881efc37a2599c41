// The tutorial pager: its pages stand side by side on scrollContent, one page
// width (1080 units) apart; the buttons slide the strip one page at a time.
// There is no bound: the screen offers only the moves that lead to a page.
#pragma once

#include "engine/component.h"

namespace engine {
class Object;
}

namespace presentation {

class Tutorial : public engine::ComponentOf<Tutorial> {
 public:
  static constexpr const char* kTypeName = "Tutorial";
  static constexpr float kPageWidth = 1080;

  engine::Object* scrollContent = nullptr;

  void MoveRight();  // the page to the right comes into view
  void MoveLeft();
};

}  // namespace presentation
