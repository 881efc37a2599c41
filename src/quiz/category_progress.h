// What a cuisine's entry on the main screen says besides its name: the stars
// earned in it out of all it can pay ("17/30": three a dish), and, while it is
// closed and the player holds a gold key to open it, a mark that it can be
// opened now (in place of its lock's tag). Kept up to date every frame from
// the controller's records.
#pragma once

#include "engine/component.h"

namespace engine {
class Object;
class RichTextLabel;
}  // namespace engine

namespace quiz {

class CategoryProgress : public engine::ComponentOf<CategoryProgress> {
 public:
  static constexpr const char* kTypeName = "CategoryProgress";
  static constexpr int kStarsPerDish = 3;

  int categoryIndex = 0;
  engine::RichTextLabel* starsText = nullptr;
  engine::Object* canOpenMark = nullptr;
  engine::Object* lockedMark = nullptr;  // shown on a closed cuisine while canOpenMark is not

  void Update() override;
};

}  // namespace quiz
