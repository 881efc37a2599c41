#include "quiz/linked_components.h"

#include "records/cuisines.h"

namespace quiz::linked {

const char* CuisineAchievement(int categoryIndex) {
  const records::Cuisine* cuisine = records::CuisineAt(categoryIndex);
  // The table's texts are literals, each ending in '\0'.
  return cuisine && !cuisine->achievement.empty() ? cuisine->achievement.data() : nullptr;
}

}  // namespace quiz::linked
