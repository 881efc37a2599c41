// Nine-sliced pictures keep their corners while the middle stretches, down to
// a border of half the picture (round ends of a slider's track); a picture on
// its way draws nothing until it has come.
#include <gtest/gtest.h>

#include "engine/widgets/image.h"
#include "support/engine_fixture.h"

namespace {

// One 192 x 192 picture, texture 1; fonts as the null backend has them.
class OnePicture : public engine::NullGraphics {
 public:
  engine::TextureId LoadTexture(std::string_view) override { return 1; }
  engine::Vec2 TextureSize(engine::TextureId id) const override { return id == 1 ? engine::Vec2{192, 192} : engine::Vec2{}; }
};

class NineSlice : public cqtest::EngineTest {
 protected:
  OnePicture graphics;
  engine::Image* image = nullptr;
  void SetUp() override {
    engine->SetGraphics(&graphics);
    StartWith([this](engine::Scene& s) {
      auto& o = s.CreateObject("Track");
      o.rect.anchoredPosition = {270, 480};
      o.rect.sizeDelta = {400, 40};
      image = &o.AddComponent<engine::Image>();
      image->SetSprite("UI/rounded.png");
    });
  }
  engine::DrawList Drawn() {
    engine::DrawList list;
    scene().Draw(list);
    return list;
  }
};

TEST_F(NineSlice, CornersKeepTheirSizeUpToHalfThePicture) {
  struct Case {
    float border, scale;
    size_t quads;
    float cornerWidth;  // pixels of the leftmost column
  };
  const Case cases[] = {
      {0, 1, 1, 400},        // plain stretch
      {80, 0.25f, 9, 20},    // corners of 80 picture pixels, a quarter unit each
      {96, 40 / 192.0f, 9, 20},  // half the picture: the corners meet, round ends
      {96, 1, 9, 20},        // never more than half the rectangle's height
      {97, 0.1f, 1, 400},    // more than half the picture: can't slice, stretches
  };
  for (const Case& c : cases) {
    image->border = c.border;
    image->borderScale = c.scale;
    const engine::DrawList list = Drawn();
    ASSERT_EQ(list.vertices.size(), c.quads * 4) << c.border;
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, c.cornerWidth, 1e-3) << c.border;
  }
}

// A picture with an id and no size yet is on its way: nothing where it goes (not a plain box) until it has
// its size; one that cannot be loaded (id 0) is the plain colour, as before.
TEST_F(NineSlice, APictureOnItsWayDrawsNothingUntilItHasCome) {
  struct Arriving : engine::NullGraphics {
    engine::TextureId id = 2;
    engine::Vec2 size;
    engine::TextureId LoadTexture(std::string_view) override { return id; }
    engine::Vec2 TextureSize(engine::TextureId) const override { return size; }
  } arriving;
  engine->SetGraphics(&arriving);
  image->SetSprite("Sprites/Dishes/later.webp");
  EXPECT_TRUE(Drawn().vertices.empty());
  arriving.size = {64, 64};
  ASSERT_EQ(Drawn().vertices.size(), 4u);
  EXPECT_EQ(Drawn().commands.front().texture, 2);
  arriving.id = 0;
  image->SetSprite("Sprites/Dishes/missing.webp");
  EXPECT_EQ(Drawn().vertices.size(), 4u);
  engine->SetGraphics(&graphics);
}

}  // namespace
