// The rich-text label's layout and geometry: the markup, the character list
// with its vertex indices and materials, line breaking and alignment, when
// it lays out again, and what it draws.
#include <gtest/gtest.h>

#include "engine/widgets/label.h"
#include "text_test_support.h"

namespace {

using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

class RichTextLabel : public cqtest::RichTextTest {};

TEST_F(RichTextLabel, EveryCharacterIsListedAndEachVisibleOneOwnsFourCorners) {
  auto& label = AddLabel("ab c ");
  label.ForceMeshUpdate();
  const auto& info = label.textInfo();
  ASSERT_EQ(info.characterCount(), 5);
  const bool visible[] = {true, true, false, true, false};
  // A character without ink names the slot where the next quad starts (the end for the last one).
  const int first[] = {0, 4, 8, 8, 12};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(info.characterInfo[i].isVisible, visible[i]) << i;
    EXPECT_EQ(info.characterInfo[i].vertexIndex, first[i]) << i;
    EXPECT_EQ(info.characterInfo[i].materialReferenceIndex, 0) << i;
  }
  ASSERT_EQ(info.materialCount(), 1);
  const auto& m = info.meshInfo[0];
  ASSERT_EQ(m.vertices.size(), 12u);
  EXPECT_EQ(m.mesh.vertices, m.vertices);
  EXPECT_EQ(m.mesh.triangles.size(), 18u);
  // 'b': pen at 6 on the baseline 100 - 8; corners bottom-left, top-left, top-right, bottom-right.
  EXPECT_EQ(m.vertices[4], (Vec3{6.5f, 92, 0}));
  EXPECT_EQ(m.vertices[5], (Vec3{6.5f, 99, 0}));
  EXPECT_EQ(m.vertices[6], (Vec3{11.5f, 99, 0}));
  EXPECT_EQ(m.vertices[7], (Vec3{11.5f, 92, 0}));
  EXPECT_EQ(info.characterInfo[3].origin, 18);
}

TEST_F(RichTextLabel, TabIsFourSpacesWideAndControlCharactersTakeNoRoom) {
  auto& label = AddLabel("a\tb\rc\u200Bd");
  label.ForceMeshUpdate();
  const auto& c = label.textInfo().characterInfo;
  ASSERT_EQ(c.size(), 7u);
  EXPECT_FALSE(c[1].isVisible);
  EXPECT_FLOAT_EQ(c[2].origin, 6 + 24);
  EXPECT_FALSE(c[3].isVisible);
  EXPECT_FLOAT_EQ(c[4].origin, c[2].origin + 6);
  EXPECT_FALSE(c[5].isVisible);
  EXPECT_FLOAT_EQ(c[6].origin, c[4].origin + 6);
}

struct MarkupCase {
  const char* text;
  const char* shown;
};

TEST_F(RichTextLabel, KnownTagsVanishAndAnythingElseShowsAsText) {
  const MarkupCase cases[] = {
      {"<b>bold</b> text", "bold text"},
      {"<B>x</B><I>y</i>", "xy"},
      {"<color=#00ff00>x</color>", "x"},
      {"<size=20>x</size><size=12.5>y</size>", "xy"},
      {"</b></color>x", "x"},  // closing what is not open does nothing
      {"<u>under</u>", "<u>under</u>"},
      {"<color=red>x</color>", "<color=red>x"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"<size=0>x<size=abc>y<size=1001>z", "<size=0>x<size=abc>y<size=1001>z"},
      {"a < b > c", "a < b > c"},
      {"<b", "<b"},
      {"<<b>x", "<x"},
      {"Dünya <i>mutfağı</i> İçli köfte", "Dünya mutfağı İçli köfte"},
  };
  for (const auto& c : cases) {
    auto& label = AddLabel(c.text);
    label.ForceMeshUpdate();
    EXPECT_EQ(Characters(label.textInfo()), c.shown) << c.text;
  }
  auto& plain = AddLabel("<b>x</b>");
  plain.richText = false;
  plain.ForceMeshUpdate();
  EXPECT_EQ(Characters(plain.textInfo()), "<b>x</b>");
}

TEST_F(RichTextLabel, TurkishLettersAreOneCharacterEach) {
  auto& label = AddLabel("İğüşçöı");
  label.ForceMeshUpdate();
  const char32_t expected[] = {0x130, 0x11F, 0xFC, 0x15F, 0xE7, 0xF6, 0x131};
  ASSERT_EQ(label.textInfo().characterCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(label.textInfo().characterInfo[i].character, expected[i]);
    EXPECT_TRUE(label.textInfo().characterInfo[i].isVisible);
  }
}

TEST_F(RichTextLabel, EachFontAndStyleIsAMaterialWithItsOwnArrays) {
  auto& label = AddLabel("<b>A</b>B<i>C</i><size=20>D</size><color=#FF0000>E</color><b>F</b>");
  label.ForceMeshUpdate();
  const auto& info = label.textInfo();
  ASSERT_EQ(info.characterCount(), 6);
  ASSERT_EQ(info.materialCount(), 4);  // regular (first), bold, italic, size 20
  const int material[] = {1, 0, 2, 3, 0, 1};
  const int first[] = {0, 0, 0, 0, 4, 4};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(info.characterInfo[i].materialReferenceIndex, material[i]) << i;
    EXPECT_EQ(info.characterInfo[i].vertexIndex, first[i]) << i;
  }
  const size_t sizes[] = {8, 8, 4, 4};
  for (int m = 0; m < 4; ++m) EXPECT_EQ(info.meshInfo[m].vertices.size(), sizes[m]) << m;
  EXPECT_NE(info.meshInfo[0].font, info.meshInfo[1].font);
  EXPECT_EQ(info.meshInfo[0].mesh.colors[4], engine::Color::Rgb(0xFF0000));
  EXPECT_EQ(info.meshInfo[0].mesh.colors[0], label.color);
  // The size-20 glyph is twice as tall and wide.
  EXPECT_FLOAT_EQ(info.characterInfo[3].topRight.y - info.characterInfo[3].bottomLeft.y, 14);
  EXPECT_FLOAT_EQ(info.characterInfo[4].origin - info.characterInfo[3].origin, 12);
}

TEST_F(RichTextLabel, NestedColourShowsTheInnerOneUntilItCloses) {
  auto& label = AddLabel("<color=#FF0000>a<color=#00FF00>b</color>c</color>d");
  label.ForceMeshUpdate();
  const auto& info = label.textInfo();
  ASSERT_EQ(info.characterCount(), 4);
  const engine::Color expected[] = {engine::Color::Rgb(0xFF0000), engine::Color::Rgb(0x00FF00),
                                    engine::Color::Rgb(0xFF0000), label.color};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(info.characterInfo[i].color, expected[i]) << i;
    EXPECT_EQ(info.meshInfo[0].mesh.colors[info.characterInfo[i].vertexIndex], expected[i]) << i;
  }
}

struct WrapCase {
  const char* text;
  float width;
  bool wrap;
  std::vector<std::string> lines;
};

TEST_F(RichTextLabel, BreaksLinesAtLineBreaksAndWrapsAtSpacesOrInsideLongWords) {
  const WrapCase cases[] = {
      {"aaa bbb ccc", 30, true, {"aaa ", "bbb ", "ccc"}},
      {"aaa bbb ccc", 60, true, {"aaa bbb ", "ccc"}},
      {"aaa bbb ccc", 30, false, {"aaa bbb ccc"}},
      {"aa    bb", 30, true, {"aa    ", "bb"}},
      {"abcdefgh", 30, true, {"abcde", "fgh"}},
      {"   abcdefgh", 30, true, {"   ab", "cdefg", "h"}},
      {"a\nb", 100, true, {"a\n", "b"}},
      {"a\n\nb\n", 100, true, {"a\n", "\n", "b\n", ""}},
      {"<b>aaa</b> <size=5>bb</size>", 20, true, {"aaa ", "bb"}},
      {"", 100, true, {}},
  };
  for (const auto& c : cases) {
    auto& label = AddLabel(c.text, {c.width, 100});
    label.wrap = c.wrap;
    label.ForceMeshUpdate();
    EXPECT_EQ(Lines(label.textInfo()), c.lines) << c.text << " in " << c.width;
  }
}

struct AlignCase {
  TextAnchor anchor;
  const char* text;
  float x, baseline;  // of the first character
};

TEST_F(RichTextLabel, PlacesLinesByItsAlignment) {
  // A 60 x 40 rectangle; "ab" is 12 wide, a line 10 high with the baseline 8 below its top.
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, "ab", 0, 32},      {TextAnchor::UpperCenter, "ab", 24, 32},
      {TextAnchor::UpperRight, "ab", 48, 32},    {TextAnchor::UpperRight, "ab  ", 48, 32},
      {TextAnchor::MiddleLeft, "ab", 0, 17},     {TextAnchor::MiddleCenter, "ab\nab", 24, 22},
      {TextAnchor::LowerLeft, "ab", 0, 2},       {TextAnchor::LowerRight, "ab\nabcd", 48, 12},
  };
  for (const auto& c : cases) {
    auto& label = AddLabel(c.text, {60, 40}, 10, c.anchor);
    label.ForceMeshUpdate();
    const auto& first = label.textInfo().characterInfo.at(0);
    EXPECT_FLOAT_EQ(first.origin, c.x) << static_cast<int>(c.anchor) << " " << c.text;
    EXPECT_FLOAT_EQ(first.baseLine, c.baseline) << static_cast<int>(c.anchor) << " " << c.text;
  }
}

TEST_F(RichTextLabel, ALineIsAsTallAsTheLargestFontOnIt) {
  auto& label = AddLabel("a<size=20>B</size>\nc", {100, 100});
  label.ForceMeshUpdate();
  const auto& info = label.textInfo();
  ASSERT_EQ(info.lineCount(), 2);
  EXPECT_FLOAT_EQ(info.lineInfo[0].baseline, 100 - 16);
  EXPECT_FLOAT_EQ(info.lineInfo[1].baseline, 100 - 20 - 8);
  EXPECT_FLOAT_EQ(info.characterInfo[0].baseLine, info.characterInfo[1].baseLine);
}

TEST_F(RichTextLabel, LaysOutAgainOnlyWhenTextRectangleOrStyleChanged) {
  auto& label = AddLabel("Mutfak");
  engine::DrawList list;
  auto draw = [&] {
    scene().Draw(list);
    return label.layoutCount();
  };
  EXPECT_EQ(draw(), 1);
  EXPECT_EQ(draw(), 1);
  label.SetText("Mutfak");
  EXPECT_EQ(draw(), 1);
  label.SetText("Yemek");
  EXPECT_EQ(draw(), 2);
  label.object().rect.sizeDelta = {300, 100};
  EXPECT_EQ(draw(), 3);
  label.fontSize = 12;
  EXPECT_EQ(draw(), 4);
  label.color = engine::Color::Rgb(0x123456);
  EXPECT_EQ(draw(), 5);
  label.alignment = TextAnchor::LowerRight;
  EXPECT_EQ(draw(), 6);
  label.object().localScale = {2, 2, 1};  // shown larger: glyphs at a new pixel size
  EXPECT_EQ(draw(), 7);
  label.object().rect.anchoredPosition = {40, 40};  // moving alone changes nothing
  EXPECT_EQ(draw(), 7);
  label.ForceMeshUpdate();
  EXPECT_EQ(label.layoutCount(), 8);
  EXPECT_EQ(draw(), 8);
}

TEST_F(RichTextLabel, DrawsItsMeshesInScreenPixels) {
  auto& label = AddLabel("ab");
  label.object().rect.anchoredPosition = {100, 200};
  label.object().alpha = 0.5f;
  label.color = {1, 0, 0, 0.8f};
  engine::DrawList list;
  scene().Draw(list);
  ASSERT_EQ(list.vertices.size(), 8u);
  ASSERT_EQ(list.indices.size(), 12u);
  // 'a' bottom-left (0.5, 92) in the label's frame; the screen is 960 high, y down.
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 100.5f);
  EXPECT_FLOAT_EQ(list.vertices[0].position.y, 960 - 292);
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.4f);
  // What is drawn is the mesh: moving a working vertex shows only once the mesh is given it.
  label.textInfo().meshInfo[0].vertices[0].x += 10;
  scene().Draw(list);
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 100.5f);
  auto& m = label.textInfo().meshInfo[0];
  m.mesh.vertices = m.vertices;
  label.UpdateGeometry(m.mesh, 0);
  scene().Draw(list);
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 110.5f);
}

TEST_F(RichTextLabel, AMeshWhoseTrianglesPointPastItsVerticesIsNotDrawn) {
  auto& label = AddLabel("ab");
  label.ForceMeshUpdate();
  engine::TextMesh broken = label.mesh();
  broken.vertices.resize(3);
  label.UpdateGeometry(broken, 0);
  label.UpdateGeometry(broken, 5);  // no such material: ignored
  engine::DrawList list;
  scene().Draw(list);
  EXPECT_TRUE(list.vertices.empty());
}

// A font backend whose atlas can grow, with its own corners and kerning.
class AtlasFont : public engine::Font {
 public:
  int pixelSize() const override { return 10; }
  float ascent() const override { return 8; }
  float descent() const override { return 2; }
  float lineHeight() const override { return 10; }
  const engine::Glyph& GetGlyph(char32_t) override { return glyph; }
  float Kerning(char32_t l, char32_t r) override { return l == U'A' && r == U'V' ? -2.0f : 0.0f; }
  engine::TextureId atlas() const override { return 3; }
  engine::Glyph glyph{6, 1, 0, 5, 7, {0.25f, 0.5f}, {0.375f, 0.75f}, true};
};

class AtlasGraphics : public engine::NullGraphics {
 public:
  engine::Font& GetFont(const engine::FontRequest&) override { return font; }
  engine::Vec2 TextureSize(engine::TextureId id) const override { return id == 3 ? size : engine::Vec2{}; }
  AtlasFont font;
  engine::Vec2 size{64, 64};
};

TEST_F(RichTextLabel, TakesGlyphCornersAndKerningFromTheFontAndFollowsAGrowingAtlas) {
  AtlasGraphics graphics;
  engine->SetGraphics(&graphics);
  auto& label = AddLabel("AV");
  engine::DrawList list;
  scene().Draw(list);
  const auto& info = label.textInfo();
  EXPECT_FLOAT_EQ(info.characterInfo[1].origin, 4);  // 6 advance, 2 kerning
  const auto& uv = info.meshInfo[0].mesh.uv;
  ASSERT_EQ(uv.size(), 8u);
  EXPECT_EQ(uv[0], (Vec2{0.25f, 0.75f}));  // bottom-left
  EXPECT_EQ(uv[1], (Vec2{0.25f, 0.5f}));   // top-left
  EXPECT_EQ(uv[2], (Vec2{0.375f, 0.5f}));  // top-right
  EXPECT_EQ(uv[3], (Vec2{0.375f, 0.75f}));
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, 3);
  scene().Draw(list);
  EXPECT_EQ(label.layoutCount(), 1);
  // The atlas doubled: the glyphs' corners in it moved, so the text is laid out again.
  graphics.size = {128, 128};
  graphics.font.glyph.uv0 = {0.125f, 0.25f};
  scene().Draw(list);
  EXPECT_EQ(label.layoutCount(), 2);
  EXPECT_EQ(info.meshInfo[0].mesh.uv[1], (Vec2{0.125f, 0.25f}));
  engine->SetGraphics(nullptr);
}

// The plain label uses the same layout, without markup.
TEST_F(RichTextLabel, PlainLabelSharesTheLayoutWithoutMarkup) {
  auto& o = scene().CreateObject("Plain");
  o.rect.pivot = {0, 0};
  o.rect.sizeDelta = {30, 100};
  auto& plain = o.AddComponent<engine::Label>();
  plain.fontSize = 10;
  plain.alignment = TextAnchor::UpperLeft;
  plain.SetText("<b> bbb");
  auto& rich = AddLabel("<b> bbb", {30, 100});
  rich.richText = false;
  engine::DrawList list;
  scene().Draw(list);
  EXPECT_EQ(Lines(plain.textInfo()), (std::vector<std::string>{"<b> ", "bbb"}));
  ASSERT_EQ(plain.textInfo().meshInfo[0].mesh.vertices.size(), 24u);
  EXPECT_EQ(plain.textInfo().meshInfo[0].mesh.vertices, rich.textInfo().meshInfo[0].mesh.vertices);
}

}  // namespace

// A plain label that shrinks its text to fit: the null backend's glyphs advance 0.6 S, a line is S high.
class FittedLabel : public cqtest::RichTextTest {
 protected:
  engine::Label& Add(const std::string& text, Vec2 size, float fontSize, float minFontSize) {
    auto& label = AddLabel<engine::Label>(text, size, fontSize);
    label.minFontSize = minFontSize;
    return label;
  }
  void Draw() {
    engine::DrawList list;
    scene().Draw(list);
  }
};

TEST_F(FittedLabel, ShrinksUntilTheTextFitsAndNoFurther) {
  struct Case {
    const char* text;
    Vec2 size;
    float minFontSize;
    float shown;
    int lines;
  };
  const Case cases[] = {
      {"Thai", {60, 12}, 4, 10, 1},             // fits as it is
      {"World Classics", {60, 12}, 4, 7, 1},    // 14 glyphs: 84 wide at 10, two lines 20 high; 58.8 at 7
      {"World Classics", {60, 30}, 4, 10, 2},   // two lines fit the height: no need to shrink
      {"World Classics", {60, 12}, 9, 9, 2},    // the smallest allowed size, even though it spills
      {"World Classics", {60, 12}, 0, 10, 2},   // not fitted at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " min " + std::to_string(c.minFontSize));
    auto& label = Add(c.text, c.size, 10, c.minFontSize);
    Draw();
    EXPECT_FLOAT_EQ(label.shownFontSize(), c.shown);
    EXPECT_EQ(label.textInfo().lineCount(), c.lines);
  }
}

TEST_F(FittedLabel, FitsAgainWhenTheTextChangesAndOnlyThen) {
  auto& label = Add("Lebanese", {60, 12}, 10, 4);
  Draw();
  EXPECT_FLOAT_EQ(label.shownFontSize(), 10);
  label.SetText("Dünya Klasikleri");  // 16 glyphs: 60 wide at 6.25
  Draw();
  EXPECT_FLOAT_EQ(label.shownFontSize(), 6);
  EXPECT_EQ(label.textInfo().lineCount(), 1);
  // Steady frames keep the size found: nothing is laid out again.
  const long layouts = label.layoutCount();
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(label.layoutCount(), layouts);
  label.SetText("Thai");
  Draw();
  EXPECT_FLOAT_EQ(label.shownFontSize(), 10);
  // Switched on after it was first drawn at full size.
  auto& late = Add("World Classics", {60, 12}, 10, 0);
  Draw();
  late.minFontSize = 4;
  Draw();
  EXPECT_FLOAT_EQ(late.shownFontSize(), 7);
}
