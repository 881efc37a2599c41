// The category record: which cuisines are open. Entry i of categories is the
// cuisine whose Categories value is i (the category index).
#pragma once

#include <cstdint>
#include <vector>

namespace records {

enum class Categories : int32_t {
  BASIC = 0,
  TURKISH = 1,
  JAPAN = 2,
  FRENCH = 3,
  ITALY = 4,
  GERMANY = 5,
  INDIA = 6,
  CHINA = 7,
  MEXICO = 8,
  THAILAND = 9,
  LEBANON = 10,
};

inline constexpr int kCategoryCount = 11;

struct Category {
  Categories category = Categories::BASIC;
  bool hasBought = false;  // the cuisine is open
  int32_t price = 1;       // carried along; opening a cuisine always costs one gold key

  bool operator==(const Category&) const = default;
};

struct CategoryData {
  std::vector<Category> categories;

  bool operator==(const CategoryData&) const = default;
};

}  // namespace records
