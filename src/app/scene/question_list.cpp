/*
 * Cards are taken one row at a time, and the running offset that places each row ends up as the
 * content's height. Update compares column counts only, so a card whose height changed needs its
 * own call to Arrange.
 */
#include "app/scene/question_list.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/widgets/scroll_rect.h"

namespace app::scene {

// With the default sizes, two columns need 2 * 980 + 40 = 2000 units.
int QuestionList::columns() const { return object().RectSize().x >= 2 * cardWidth + columnGap ? 2 : 1; }

void QuestionList::Update() {
  if (columns() != arrangedColumns_) Arrange();
}

void QuestionList::Arrange() {
  const int n = columns();
  arrangedColumns_ = n;
  float top = 0;
  for (size_t first = 0; first < cards.size(); first += static_cast<size_t>(n)) {
    float tallest = 0;
    for (size_t i = first; i < std::min(cards.size(), first + static_cast<size_t>(n)); ++i) {
      engine::Object& card = *cards[i];
      const int column = static_cast<int>(i - first);
      card.rect.anchorMin = card.rect.anchorMax = {0.5f, 1};
      card.rect.pivot = {0.5f, 1};
      // Two default cards centre at -510 and 510.
      const float x = n == 1 ? 0 : (column == 0 ? -1.0f : 1.0f) * (cardWidth + columnGap) / 2;
      card.rect.anchoredPosition = {x, -top};
      tallest = std::max(tallest, card.rect.sizeDelta.y);
    }
    top += tallest + gap;
  }
  object().rect.sizeDelta.y = top;
  if (scroll) scroll->SetScroll(scroll->scroll());  // a shorter list pulls a scroll past its end back
}

}  // namespace app::scene
