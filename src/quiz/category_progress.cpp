/*
 * Writes a cuisine's star count and lock marks from the controller's records, skipping either part
 * while its records or its target are not there.
 */
#include "quiz/category_progress.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/text/rich_text_label.h"
#include "quiz/game_manager.h"

namespace quiz {

void CategoryProgress::Update() {
  const GameManager* game = GameManager::Instance;
  if (!game || categoryIndex < 0) return;
  const auto c = static_cast<size_t>(categoryIndex);
  if (c < game->questionData.size() && game->questionData[c] && starsText) {
    int earned = 0;
    const auto& questions = game->questionData[c]->questions;
    // Each dish is held to 0 to 3, so dishes at 3, 2 and -1 show "5/9".
    for (const records::Question& q : questions) earned += std::clamp(q.questionPoint, 0, kStarsPerDish);
    starsText->SetText(std::to_string(earned) + "/" + std::to_string(kStarsPerDish * static_cast<int>(questions.size())));
  }
  if (canOpenMark && game->categoryData && c < game->categoryData->categories.size()) {
    const bool closed = !game->categoryData->categories[c].hasBought;
    // An open cuisine shows neither mark; a closed one shows canOpenMark with a gold key in hand,
    // otherwise lockedMark.
    const bool canOpen = closed && game->gameData && game->gameData->goldKey > 0;
    canOpenMark->SetActive(canOpen);
    if (lockedMark) lockedMark->SetActive(closed && !canOpen);
  }
}

}  // namespace quiz
