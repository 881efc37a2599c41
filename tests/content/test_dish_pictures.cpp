// The dish pictures: in a picture quiz the dish's picture is half the
// question, so each dish has one of its own (not the same file as another
// dish, and not a near copy of one in pixels either), and a dish's picture is
// never one of the ingredient pictures offered as answers.
//
// Pictures are decoded as the game decodes them (SDL2_image), laid over the
// panel colour they are shown on, and shrunk to a 16 x 16 thumbnail by
// averaging; two pictures count as the same when their thumbnails differ by
// less than kNearlyTheSame on average per colour channel (0-255). A copy
// re-saved, lightened a little or scribbled on stays below 3; distinct dishes,
// even two on plates of one colour, come out above 7.
//
// A cuisine's dishes are shown side by side in its list at 90 x 90 pixels,
// where a player takes in little more than the picture's rough layout and its
// colours. There, two dishes of one cuisine must differ in both: their 9 x 9
// layouts by at least kListLayoutApart, and their colour mixes (the share of
// the picture in each of 64 colour boxes) by at least kListColoursApart.
//
// What a picture shows is written beside it by tools/make_dishes.py in
// tests/content/dish_parts.json: the parts of each drawn picture that are seen
// in it (read from the recipe's drawing), and those of the emoji pictures.
// None may be one of the dish's wrong options.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdl_handles.h"
#include "records/starting_records.h"
#include "records/starting_assets.h"

namespace {

constexpr int kThumb = 16;
constexpr double kNearlyTheSame = 6.0;

using Thumbnail = std::array<double, kThumb * kThumb * 3>;

const std::string kAssets = CQ_ASSETS_DIR;
const std::string kPartsFile = std::string(CQ_ASSETS_DIR) + "/../tests/content/dish_parts.json";

constexpr int kListSize = 90;
constexpr int kListCells = 9;
constexpr double kListLayoutApart = 11.0;
constexpr double kListColoursApart = 0.2;
constexpr int kColourLevels = 4;  // per channel: 64 colour boxes

// A picture as a cuisine's list shows it: kListSize pixels square (each pixel the mean of the picture's pixels
// that fall in it), over the panel colour; its layout and its colour mix.
struct ListLook {
  std::vector<double> layout;   // kListCells x kListCells x 3, mean colour of each cell
  std::vector<double> colours;  // kColourLevels^3 shares of the picture's drawn area, adding up to 1
};

// The picture at assets/path as a thumbnail, or nothing when it can't be decoded.
std::optional<Thumbnail> ThumbnailOf(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  platform::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
  Thumbnail sum{};
  std::array<int, kThumb * kThumb> count{};
  // The cream of the game's panels, under see-through parts.
  constexpr double kBackground[3] = {0xFB, 0xF3, 0xE4};
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* px = row + 4 * x;
      const double a = px[3] / 255.0;
      const int cell = (y * kThumb / rgba->h) * kThumb + x * kThumb / rgba->w;
      for (int c = 0; c < 3; ++c) sum[cell * 3 + c] += px[c] * a + kBackground[c] * (1 - a);
      ++count[cell];
    }
  }
  for (int cell = 0; cell < kThumb * kThumb; ++cell)
    for (int c = 0; c < 3; ++c) sum[cell * 3 + c] /= std::max(1, count[cell]);
  return sum;
}

std::optional<ListLook> ListLookOf(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  platform::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
  constexpr double kBackground[3] = {0xFB, 0xF3, 0xE4};
  std::vector<double> small(kListSize * kListSize * 3, 0.0);
  std::vector<double> cover(kListSize * kListSize, 0.0);  // how much of each pixel the picture covers
  std::vector<int> count(kListSize * kListSize, 0);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* px = row + 4 * x;
      const double a = px[3] / 255.0;
      const int at = (y * kListSize / rgba->h) * kListSize + x * kListSize / rgba->w;
      for (int c = 0; c < 3; ++c) small[at * 3 + c] += px[c] * a + kBackground[c] * (1 - a);
      cover[at] += a;
      ++count[at];
    }
  }
  double covered = 0;
  for (int at = 0; at < kListSize * kListSize; ++at) covered += cover[at];
  ListLook look{std::vector<double>(kListCells * kListCells * 3, 0.0),
                std::vector<double>(kColourLevels * kColourLevels * kColourLevels, 0.0)};
  std::vector<int> cellCount(kListCells * kListCells, 0);
  for (int y = 0; y < kListSize; ++y)
    for (int x = 0; x < kListSize; ++x) {
      const int at = y * kListSize + x;
      const int cell = (y * kListCells / kListSize) * kListCells + x * kListCells / kListSize;
      int box = 0;
      for (int c = 0; c < 3; ++c) {
        const double v = small[at * 3 + c] / std::max(1, count[at]);
        look.layout[cell * 3 + c] += v;
        box = box * kColourLevels + std::min(kColourLevels - 1, static_cast<int>(v * kColourLevels / 256));
      }
      ++cellCount[cell];
      look.colours[box] += cover[at] / std::max(1.0, covered);
    }
  for (int cell = 0; cell < kListCells * kListCells; ++cell)
    for (int c = 0; c < 3; ++c) look.layout[cell * 3 + c] /= std::max(1, cellCount[cell]);
  return look;
}

// Mean difference per colour channel between two layouts.
double LayoutDifference(const ListLook& a, const ListLook& b) {
  double total = 0;
  for (size_t i = 0; i < a.layout.size(); ++i) total += std::abs(a.layout[i] - b.layout[i]);
  return total / static_cast<double>(a.layout.size());
}

// The share of the picture that would have to change colour box for one mix to become the other (0 to 1).
double ColourDifference(const ListLook& a, const ListLook& b) {
  double total = 0;
  for (size_t i = 0; i < a.colours.size(); ++i) total += std::abs(a.colours[i] - b.colours[i]);
  return total / 2;
}

std::string Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ULL;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "Sprites/Ingredients/tomato.webp" -> "tomato": the name the parts list gives an ingredient.
std::string IngredientName(const std::string& picture) {
  const size_t slash = picture.rfind('/');
  const std::string file = slash == std::string::npos ? picture : picture.substr(slash + 1);
  return file.substr(0, file.rfind('.'));
}

std::optional<Thumbnail> ThumbnailOfFile(const std::string& path) {
  platform::sdl::SurfacePtr loaded(IMG_Load((kAssets + "/" + path).c_str()));
  return ThumbnailOf(loaded.get());
}

// Mean difference per colour channel between two thumbnails.
double Difference(const Thumbnail& a, const Thumbnail& b) {
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
  return total / static_cast<double>(a.size());
}

class DishPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    images_ = std::make_unique<platform::sdl::ImageLibrary>();
    assets_ = std::make_unique<records_test::LoadedAssets>(kAssets);
  }
  static void TearDownTestSuite() {
    assets_.reset();
    images_.reset();
  }

  struct Dish {
    std::string name;
    std::string picture;
    std::vector<std::string> options;
    std::vector<bool> right;  // parallel to options
    size_t cuisine = 0;
  };
  static std::vector<Dish> Dishes() {
    std::vector<Dish> out;
    const auto& all = assets_->recs.questionSpriteData;
    for (size_t c = 0; c < all.size(); ++c)
      for (size_t n = 0; n < all[c].questionSprites.size(); ++n) {
        const auto& sprites = all[c].questionSprites[n];
        Dish dish{sprites.questionName, sprites.questionImage,
                  {sprites.questionOptions.begin(), sprites.questionOptions.end()}, {}, c};
        const auto& question = assets_->recs.questionData[c].questions[n];
        for (size_t k = 0; k < dish.options.size(); ++k)
          dish.right.push_back(k < question.correctAnswerID.size() && question.correctAnswerID[k] != 0);
        out.push_back(std::move(dish));
      }
    return out;
  }
  const ListLook& ListOf(const std::string& path) {
    auto it = listLooks_.find(path);
    if (it == listLooks_.end()) {
      platform::sdl::SurfacePtr loaded(IMG_Load((kAssets + "/" + path).c_str()));
      auto look = ListLookOf(loaded.get());
      EXPECT_TRUE(look) << path << " cannot be decoded: " << IMG_GetError();
      it = listLooks_.emplace(path, look.value_or(ListLook{std::vector<double>(kListCells * kListCells * 3),
                                                           std::vector<double>(kColourLevels * kColourLevels *
                                                                               kColourLevels)})).first;
    }
    return it->second;
  }
  const Thumbnail& Of(const std::string& path) {
    auto it = thumbnails_.find(path);
    if (it == thumbnails_.end()) {
      auto thumb = ThumbnailOfFile(path);
      EXPECT_TRUE(thumb) << path << " cannot be decoded: " << IMG_GetError();
      it = thumbnails_.emplace(path, thumb.value_or(Thumbnail{})).first;
    }
    return it->second;
  }

  static inline std::unique_ptr<platform::sdl::ImageLibrary> images_;
  static inline std::unique_ptr<records_test::LoadedAssets> assets_;
  std::map<std::string, Thumbnail> thumbnails_;
  std::map<std::string, ListLook> listLooks_;
};

// The measure itself: what it must call the same, and what it must tell apart.
TEST_F(DishPictures, TheMeasureTellsACopyFromAnotherPicture) {
  const std::string picture = "Sprites/Dishes/basic/hamburger.webp";
  platform::sdl::SurfacePtr original(IMG_Load((kAssets + "/" + picture).c_str()));
  ASSERT_TRUE(original) << IMG_GetError();
  platform::sdl::SurfacePtr copy(SDL_ConvertSurfaceFormat(original.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(copy);
  // A copy a little brighter, with a few pixels scribbled over, is still the same picture.
  auto* pixels = static_cast<Uint8*>(copy->pixels);
  for (int y = 0; y < copy->h; ++y)
    for (int x = 0; x < copy->w; ++x) {
      Uint8* px = pixels + y * copy->pitch + 4 * x;
      for (int c = 0; c < 3; ++c) px[c] = static_cast<Uint8>(std::min(255, px[c] + 2));
      if ((x * 7 + y * 13) % 97 == 0) px[0] = px[1] = px[2] = px[3] = 255;
    }
  const auto a = ThumbnailOf(original.get());
  const auto b = ThumbnailOf(copy.get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Difference(*a, *a), 0.0);
  EXPECT_LT(Difference(*a, *b), kNearlyTheSame);
  // Two different pictures are not.
  EXPECT_GT(Difference(*a, Of("Sprites/Dishes/italy/pizza_margherita.webp")), kNearlyTheSame);
  // So it is at list size, where another dish differs in both its layout and its colours.
  const auto listA = ListLookOf(original.get());
  const auto listB = ListLookOf(copy.get());
  ASSERT_TRUE(listA && listB);
  EXPECT_LT(LayoutDifference(*listA, *listB), kListLayoutApart);
  EXPECT_LT(ColourDifference(*listA, *listB), kListColoursApart);
  const auto& other = ListOf("Sprites/Dishes/basic/pancakes.webp");
  EXPECT_GT(LayoutDifference(*listA, other), kListLayoutApart);
  EXPECT_GT(ColourDifference(*listA, other), kListColoursApart);
}

TEST_F(DishPictures, NoTwoDishesShareAPictureOrNearlyTheSamePixels) {
  const auto dishes = Dishes();
  ASSERT_GE(dishes.size(), 110u);
  std::map<std::string, std::string> byFile;
  for (const auto& dish : dishes) {
    const auto [it, fresh] = byFile.emplace(dish.picture, dish.name);
    EXPECT_TRUE(fresh) << dish.name << " and " << it->second << " both show " << dish.picture;
  }
  for (size_t i = 0; i < dishes.size(); ++i)
    for (size_t j = i + 1; j < dishes.size(); ++j) {
      if (dishes[i].picture == dishes[j].picture) continue;  // reported above
      const double d = Difference(Of(dishes[i].picture), Of(dishes[j].picture));
      EXPECT_GE(d, kNearlyTheSame) << dishes[i].name << " (" << dishes[i].picture << ") and " << dishes[j].name
                                   << " (" << dishes[j].picture << ") look the same: " << d;
    }
}

TEST_F(DishPictures, NoDishShowsAnIngredientPictureAsItself) {
  std::set<std::string> ingredients;
  for (const auto& dish : Dishes()) ingredients.insert(dish.options.begin(), dish.options.end());
  for (const auto& dish : Dishes()) {
    SCOPED_TRACE(dish.name);
    // Its own options above all, and no other ingredient picture of the game either.
    for (const auto& option : dish.options) EXPECT_NE(dish.picture, option);
    for (const auto& ingredient : ingredients) {
      const double d = Difference(Of(dish.picture), Of(ingredient));
      EXPECT_GE(d, kNearlyTheSame) << dish.picture << " looks like the option " << ingredient << ": " << d;
    }
  }
}

TEST_F(DishPictures, NoTwoDishesOfACuisineLookAlikeAtListSize) {
  const auto dishes = Dishes();
  for (size_t i = 0; i < dishes.size(); ++i)
    for (size_t j = i + 1; j < dishes.size(); ++j) {
      if (dishes[i].cuisine != dishes[j].cuisine) continue;
      const auto& a = ListOf(dishes[i].picture);
      const auto& b = ListOf(dishes[j].picture);
      const double layout = LayoutDifference(a, b);
      const double colours = ColourDifference(a, b);
      EXPECT_GE(layout, kListLayoutApart) << dishes[i].name << " and " << dishes[j].name
                                          << " are laid out alike at list size: " << layout;
      EXPECT_GE(colours, kListColoursApart) << dishes[i].name << " and " << dishes[j].name
                                            << " share their colours at list size: " << colours;
    }
}

class DishParts : public DishPictures {
 protected:
  static void SetUpTestSuite() {
    DishPictures::SetUpTestSuite();
    parts_ = nlohmann::json::parse(ReadFile(kPartsFile), nullptr, false);
  }
  // The parts the list gives for a picture, or nothing when it has no row that describes this file.
  std::optional<std::set<std::string>> PartsOf(const std::string& picture) {
    if (!parts_.is_object() || !parts_.contains(picture)) {
      ADD_FAILURE() << picture << " has no row in " << kPartsFile;
      return std::nullopt;
    }
    const auto& row = parts_[picture];
    const std::string bytes = ReadFile(kAssets + "/" + picture);
    if (!row.contains("fnv1a") || row["fnv1a"] != Fnv1a(bytes)) {
      ADD_FAILURE() << "the row of " << picture << " describes another file: run tools/make_dishes.py";
      return std::nullopt;
    }
    std::set<std::string> out;
    for (const auto& [name, share] : row["parts"].items()) out.insert(name);
    return out;
  }
  static inline nlohmann::json parts_;
};

TEST_F(DishParts, NoDishPictureShowsOneOfItsWrongOptions) {
  ASSERT_TRUE(parts_.is_object()) << kPartsFile << " is not a JSON object";
  for (const auto& dish : Dishes()) {
    SCOPED_TRACE(dish.name + " (" + dish.picture + ")");
    const auto shown = PartsOf(dish.picture);
    if (!shown) continue;
    for (size_t k = 0; k < dish.options.size(); ++k) {
      if (dish.right[k]) continue;
      const std::string ingredient = IngredientName(dish.options[k]);
      EXPECT_EQ(shown->count(ingredient), 0u) << "shows " << ingredient << ", one of its wrong options";
    }
  }
}

TEST_F(DishParts, EveryDishPictureShowsAtLeastOneOfItsRightIngredients) {
  for (const auto& dish : Dishes()) {
    SCOPED_TRACE(dish.name + " (" + dish.picture + ")");
    const auto shown = PartsOf(dish.picture);
    if (!shown) continue;
    bool any = false;
    for (size_t k = 0; k < dish.options.size(); ++k)
      any = any || (dish.right[k] && shown->count(IngredientName(dish.options[k])) > 0);
    EXPECT_TRUE(any) << "shows none of its right ingredients";
  }
}

}  // namespace
