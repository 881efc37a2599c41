/*
 * Sets a category's lock and button from hasBought, and on a tap either opens one of the
 * controller's gold-key pop-ups or selects the category.
 */
#include "quiz/category_button.h"

#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "quiz/game_manager.h"
#include "records/category_data.h"

namespace quiz {

void CategoryButton::Start() { Refresh(); }

void CategoryButton::OnEnable() {
  if (object().activeInHierarchy()) Refresh();
}

void CategoryButton::Refresh() {
  // Fetched before the range check, so categoryButton is filled in even when the index fits no
  // category.
  categoryButton = object().GetComponent<engine::Button>();
  if (!categoryData || categoryIndex < 0 || categoryIndex >= static_cast<int>(categoryData->categories.size())) return;
  const bool open = categoryData->categories[static_cast<size_t>(categoryIndex)].hasBought;
  if (keyButton) keyButton->SetActive(!open);
  if (categoryButton) categoryButton->interactable = open;
}

void CategoryButton::OnClick() {
  GameManager* game = GameManager::Instance;
  if (!game || !game->gameData || !categoryData || categoryIndex < 0 ||
      categoryIndex >= static_cast<int>(categoryData->categories.size()))
    return;
  if (!categoryData->categories[static_cast<size_t>(categoryIndex)].hasBought) {
    if (game->gameData->goldKey <= 0) {
      game->InsufficientGoldKeyPopUp();
    } else {
      // Tells the controller which entry asked before the offer opens; the tap itself spends
      // nothing.
      game->cb = this;
      game->SpendGoldKeyPopUp();
    }
    return;
  }
  // A higher index leaves the controller's current category as it was.
  if (categoryIndex >= 0 && categoryIndex <= 10) game->categoryNumber = categoryIndex;
}

}  // namespace quiz
