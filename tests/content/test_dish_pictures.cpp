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
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl_handles.h"
#include "records/starting_records.h"
#include "records/starting_assets.h"

namespace {

constexpr int kThumb = 16;
constexpr double kNearlyTheSame = 6.0;

using Thumbnail = std::array<double, kThumb * kThumb * 3>;

const std::string kAssets = CQ_ASSETS_DIR;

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
  };
  static std::vector<Dish> Dishes() {
    std::vector<Dish> out;
    for (const auto& cuisine : assets_->recs.questionSpriteData)
      for (const auto& sprites : cuisine.questionSprites)
        out.push_back({sprites.questionName, sprites.questionImage,
                       {sprites.questionOptions.begin(), sprites.questionOptions.end()}});
    return out;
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

}  // namespace
