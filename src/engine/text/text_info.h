// The geometry of a laid-out text, as animated text reads and changes it.
//
// Every character of the text (markup tags are not characters) has an entry
// in characterInfo. A visible character owns four consecutive vertices of its
// material's arrays, starting at vertexIndex: bottom-left, top-left,
// top-right, bottom-right of its quad. A character that draws nothing (a
// space, a line break) owns no vertices; its vertexIndex names the slot where
// the next visible character of its material starts, which lies at the end
// of the arrays when no such character follows.
//
// A material is one font at one size and style, drawn from that font's glyph
// atlas. Material 0 is the label's own font. For each material, `vertices`,
// `uvs` and `colors` are the working arrays and `mesh` is what the label
// draws: the label fills both when it lays the text out, and a change to the
// arrays shows only once they are given to the mesh. The label's main mesh is
// meshInfo[0].mesh. Positions are in the label's own frame (interface units,
// y up, z unused).
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class Font;

struct TextMesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;  // two a quad: (0, 1, 2) and (2, 3, 0)
};

struct MeshInfo {
  TextMesh mesh;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  int vertexCount = 0;
  Font* font = nullptr;   // whose atlas the material draws with
  TextureId atlas = 0;    // that atlas, and its size, when the text was laid out
  Vec2 atlasSize;
};

struct CharacterInfo {
  char32_t character = 0;
  bool isVisible = false;
  int vertexIndex = 0;
  int materialReferenceIndex = 0;
  int lineNumber = 0;
  float origin = 0;      // pen position on the baseline
  float baseLine = 0;
  float xAdvance = 0;    // pen position after it
  Vec2 bottomLeft, topRight;  // its quad (the pen position on the baseline when it draws nothing)
  Color color;
  float pointSize = 0;
};

struct LineInfo {
  int firstCharacterIndex = 0;
  int characterCount = 0;   // the line break that ends it included
  float width = 0;          // up to its last character with ink or advance, trailing spaces left out
  float ascender = 0, descender = 0, lineHeight = 0;
  float baseline = 0;
};

struct TextInfo {
  std::vector<CharacterInfo> characterInfo;
  std::vector<MeshInfo> meshInfo = std::vector<MeshInfo>(1);  // never empty: material 0 always exists
  std::vector<LineInfo> lineInfo;

  int characterCount() const { return static_cast<int>(characterInfo.size()); }
  int materialCount() const { return static_cast<int>(meshInfo.size()); }
  int lineCount() const { return static_cast<int>(lineInfo.size()); }
};

}  // namespace engine
