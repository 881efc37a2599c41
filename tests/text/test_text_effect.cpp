// Animated letters: what SWING and WOBBLE do to a rich-text label's meshes
// in one frame, from the label's unmoved geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/text_effect.h"
#include "text_test_support.h"

namespace {

using engine::Vec3;
using presentation::EffectType;
using presentation::TextEffect;

class TextEffectTest : public cqtest::RichTextTest {
 protected:
  TextEffect& AddEffect(const std::string& text, EffectType type, engine::Vec2 strength) {
    label = &AddLabel(text, {400, 100}, 20);
    effect = &label->object().AddComponent<TextEffect>();
    effect->textComponent = label;
    effect->effectType = type;
    effect->strength = strength;
    return *effect;
  }
  // Runs frames of dt each; the effect's first frame is the first of them.
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine->Frame(dt);
  }
  // Every material's drawn mesh, then the same meshes rebuilt unmoved.
  void Capture() {
    moved.clear();
    unmoved.clear();
    for (const auto& m : label->textInfo().meshInfo) moved.push_back(m.mesh.vertices);
    label->ForceMeshUpdate();
    for (const auto& m : label->textInfo().meshInfo) unmoved.push_back(m.mesh.vertices);
  }
  static void ExpectNear(Vec3 a, Vec3 b, const std::string& where) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << where;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << where;
    EXPECT_EQ(a.z, b.z) << where;
  }

  engine::RichTextLabel* label = nullptr;
  TextEffect* effect = nullptr;
  std::vector<std::vector<Vec3>> moved, unmoved;
};

TEST_F(TextEffectTest, SwingWithoutStrengthDrawsTheTextUnmoved) {
  AddEffect("Mutfak Bilmecesi", EffectType::SWING, {0, 0});
  Run(5, 0.1f);
  Capture();
  EXPECT_EQ(moved, unmoved);
}

// Each vertex rides the wave by its own unmoved x: (sx sin(0.01 x + 2t), sy cos(0.01 x + 2t));
// spaces are skipped (the space names the next letter's corners, which move once), and
// the offsets never add up over frames.
TEST_F(TextEffectTest, SwingShiftsEveryCornerOfEveryVisibleCharacterByTheWave) {
  const struct {
    int frames;
    float dt;
  } runs[] = {{1, 0.0f}, {1, 0.25f}, {4, 0.1f}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.frames * run.dt);
    AddEffect("ab cd <b>ef</b> <size=30>g</size>", EffectType::SWING, {3, 5});
    Run(run.frames, run.dt);
    const float t = engine->time().time;
    Capture();
    ASSERT_EQ(moved.size(), 3u);
    size_t count = 0;
    for (size_t m = 0; m < moved.size(); ++m) {
      ASSERT_EQ(moved[m].size(), unmoved[m].size());
      for (size_t v = 0; v < moved[m].size(); ++v, ++count) {
        const Vec3 u = unmoved[m][v];
        const float phase = u.x * 0.01f + 2 * t;
        ExpectNear(moved[m][v], {u.x + 3 * std::sin(phase), u.y + 5 * std::cos(phase), 0},
                   "material " + std::to_string(m) + " vertex " + std::to_string(v));
      }
    }
    EXPECT_EQ(count, 28u);
    effect->SetEnabled(false);
  }
}

TEST_F(TextEffectTest, WobbleWithoutStrengthLiftsEveryVertexByOneUnit) {
  AddEffect("Yemek", EffectType::WOBBLE, {0, 0});
  Run(3, 0.1f);
  Capture();
  ASSERT_EQ(moved[0].size(), 20u);
  for (size_t v = 0; v < moved[0].size(); ++v)
    EXPECT_EQ(moved[0][v], (unmoved[0][v] + Vec3{0, 1, 0})) << v;
}

// Every character counts, spaces included: a space moves the four corners its
// vertex index names, which are the next letter's.
TEST_F(TextEffectTest, WobbleMovesEachCharacterOnItsOwnPhaseSpacesIncluded) {
  AddEffect("a b", EffectType::WOBBLE, {2, 3});
  Run(1, 0.5f);
  const float t = engine->time().time;
  auto offset = [&](int i) {
    return Vec3{std::sin(2 * (t + i)), std::cos(3 * (t + i)), 0};
  };
  Capture();
  ASSERT_EQ(moved[0].size(), 8u);
  for (int k = 0; k < 4; ++k) {
    ExpectNear(moved[0][k], unmoved[0][k] + offset(0), "a");
    ExpectNear(moved[0][4 + k], unmoved[0][4 + k] + offset(1) + offset(2), "b");
  }
}

TEST_F(TextEffectTest, CharacterWhoseCornersLiePastTheArrayIsLeftAlone) {
  AddEffect("ab ", EffectType::WOBBLE, {0, 0});  // the trailing space names the slot after the last quad
  Run(2, 0.1f);
  ASSERT_EQ(label->textInfo().characterInfo[2].vertexIndex, 8);
  Capture();
  ASSERT_EQ(moved[0].size(), 8u);
  for (size_t v = 0; v < 8; ++v) EXPECT_EQ(moved[0][v], (unmoved[0][v] + Vec3{0, 1, 0})) << v;
}

// A bold run draws from its own material: its letters move in their own mesh
// and leave the main mesh's letters at one offset each.
TEST_F(TextEffectTest, WobbleMovesLettersOfOtherMaterialsInTheirOwnMesh) {
  AddEffect("<b>ab</b>cd", EffectType::WOBBLE, {0, 0});
  Run(1, 0.1f);
  Capture();
  ASSERT_EQ(moved.size(), 2u);
  for (size_t m = 0; m < 2; ++m) {
    ASSERT_EQ(moved[m].size(), 8u);
    for (size_t v = 0; v < 8; ++v) EXPECT_EQ(moved[m][v], (unmoved[m][v] + Vec3{0, 1, 0})) << m << " " << v;
  }
}

TEST_F(TextEffectTest, UnknownEffectTypeAndEmptyTextChangeNothing) {
  for (const int type : {2, -1, 7}) {
    AddEffect("Mutfak", static_cast<EffectType>(type), {4, 4});
    label->ForceMeshUpdate();
    const long layouts = label->layoutCount();
    const auto before = label->mesh().vertices;
    Run(3, 0.1f);
    EXPECT_EQ(label->layoutCount(), layouts) << type;
    EXPECT_EQ(label->mesh().vertices, before) << type;
    label->object().SetActive(false);
  }
  for (const EffectType type : {EffectType::SWING, EffectType::WOBBLE}) {
    AddEffect("", type, {4, 4});
    Run(2, 0.1f);
    EXPECT_EQ(label->textInfo().characterCount(), 0);
    EXPECT_TRUE(label->mesh().vertices.empty());
  }
  engine::DrawList list;
  scene().Draw(list);
  EXPECT_TRUE(list.vertices.empty());
}

TEST_F(TextEffectTest, StoppedEffectLeavesTheLettersWhereTheyWereLastDrawn) {
  AddEffect("Mutfak", EffectType::SWING, {0, 10});
  Run(2, 0.1f);
  const auto last = label->mesh().vertices;
  effect->SetEnabled(false);
  Run(2, 0.1f);
  engine::DrawList list;
  scene().Draw(list);
  EXPECT_EQ(label->mesh().vertices, last);
  ASSERT_EQ(list.vertices.size(), last.size());
  const engine::Vec2 first = list.vertices[0].position;
  label->SetText("Yemek");  // a new text is laid out afresh, unmoved
  scene().Draw(list);
  label->SetText("Mutfak");
  scene().Draw(list);
  EXPECT_NE(list.vertices[0].position, first);
}

TEST_F(TextEffectTest, WithoutALabelNothingHappens) {
  AddEffect("Mutfak", EffectType::WOBBLE, {1, 1});
  effect->textComponent = nullptr;
  label->ForceMeshUpdate();
  const auto before = label->mesh().vertices;
  Run(2, 0.1f);
  EXPECT_EQ(label->mesh().vertices, before);
}

}  // namespace
