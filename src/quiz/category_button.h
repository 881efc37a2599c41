// A cuisine's entry on the main screen: open cuisines can be entered; a
// closed one shows its lock with the gold-key offer. Refreshed when it first
// runs and each time it becomes active.
#pragma once

#include "engine/component.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace records {
struct CategoryData;
}

namespace quiz {

class CategoryButton : public engine::ComponentOf<CategoryButton> {
 public:
  static constexpr const char* kTypeName = "CategoryButton";

  int categoryIndex = 0;
  engine::Object* keyButton = nullptr;  // the lock with the gold-key offer
  records::CategoryData* categoryData = nullptr;
  engine::Button* categoryButton = nullptr;  // its own button

  // The entry's tap and its key button's: asks for a gold key while the
  // cuisine is closed, else makes it the controller's cuisine.
  void OnClick();

  void OnEnable() override;
  void Start() override;

 private:
  void Refresh();
};

}  // namespace quiz
