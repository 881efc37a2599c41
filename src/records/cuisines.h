// The eleven cuisines, by category index: the one table every part of the game reads them from.
//   id           the Categories member's name: the scene's object names (CategoryMenu_BASIC) and the
//                translation key of its name (CUISINE_BASIC)
//   asset        its data file (data/cuisines/basic.json) and its dish pictures' folder
//   achievement  the game-services constant that opening it unlocks (empty for the one open from the start)
#pragma once

#include <array>
#include <string_view>

#include "records/category_data.h"

namespace records {

struct Cuisine {
  Categories category;
  std::string_view id;
  std::string_view asset;
  std::string_view achievement;
};

inline constexpr std::array<Cuisine, kCategoryCount> kCuisines = {{
    {Categories::BASIC, "BASIC", "basic", ""},
    {Categories::TURKISH, "TURKISH", "turkish", "achievement_turkish_cuisine"},
    {Categories::JAPAN, "JAPAN", "japan", "achievement_japanese_cuisine"},
    {Categories::FRENCH, "FRENCH", "french", "achievement_french_cuisine"},
    {Categories::ITALY, "ITALY", "italy", "achievement_italian_cuisine"},
    {Categories::GERMANY, "GERMANY", "germany", "achievement_german_cuisine"},
    {Categories::INDIA, "INDIA", "india", "achievement_indian_cuisine"},
    {Categories::CHINA, "CHINA", "china", "achievement_chinese_cuisine"},
    {Categories::MEXICO, "MEXICO", "mexico", "achievement_mexican_cuisine"},
    {Categories::THAILAND, "THAILAND", "thailand", "achievement_thai_cuisine"},
    {Categories::LEBANON, "LEBANON", "lebanon", "achievement_lebanese_cuisine"},
}};

// The cuisine at a category index; nullptr outside 0 to 10.
constexpr const Cuisine* CuisineAt(int categoryIndex) {
  return categoryIndex >= 0 && categoryIndex < kCategoryCount ? &kCuisines[static_cast<size_t>(categoryIndex)]
                                                              : nullptr;
}

}  // namespace records
