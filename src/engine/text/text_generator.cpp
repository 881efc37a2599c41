/*
 * Lays text out in passes over arrays that share one index per character. The parser yields
 * characters and styles, each style gets a font and a material, glyphs are measured, and
 * ArrangeText places them on lines. Quads are then counted per material before any are written, so
 * each array gets its final size first. The passes depend on this order, since each reads what the
 * earlier ones left in the member vectors. Those vectors keep their old contents between calls and
 * are resized or cleared before use.
 */
#include "engine/text/text_generator.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FontPixelSize(float size, float pixelsPerUnit) {
  // Size 48 at scale 0.75 asks for a 36 pixel font. The result stays within 1 to 4096, so callers
  // can divide by it.
  const float px = size * pixelsPerUnit;
  if (!(px >= 1.0f)) return 1;  // also catches NaN
  if (px > 4096.0f) return 4096;
  return static_cast<int>(std::lround(px));
}

// Looks for the font in the cache first and asks the graphics backend only on a miss. The family
// isn't compared because Generate empties the cache when it changes. pixelSize is set on both
// paths.
Font& TextGenerator::FontFor(const TextStyle& style, float pixelsPerUnit, int& pixelSize) {
  pixelSize = FontPixelSize(style.size, pixelsPerUnit);
  for (const CachedFont& c : fontCache_)
    if (c.pixelSize == pixelSize && c.bold == style.bold && c.italic == style.italic) return *c.font;
  FontRequest request;
  request.family = cacheFamily_;
  request.pixelSize = pixelSize;
  request.bold = style.bold;
  request.italic = style.italic;
  Font& font = cacheGraphics_->GetFont(request);
  fontCache_.push_back({pixelSize, style.bold, style.italic, &font});
  return font;
}

namespace {

// Characters that take no room and draw nothing (line breaks among them).
bool IsControl(char32_t c) { return (c < 0x20 && c != U'\t') || (c >= 0x7F && c < 0xA0) || c == 0x200B; }

constexpr float kTabSpaces = 4;

// g is asked of the font as the quad is filled: a glyph placed later in the same layout may have grown the
// atlas, which moves the corners of every glyph already in it.
void FillQuad(MeshInfo& m, int at, const CharacterInfo& ci, const Glyph& g) {
  // Corners run bottom left, top left, top right, bottom right, the order the triangle indices
  // rely on. The texture's v runs the other way from y, so the bottom corners take uv1.y and the
  // top ones uv0.y.
  const Vec3 bl{ci.bottomLeft.x, ci.bottomLeft.y, 0}, tr{ci.topRight.x, ci.topRight.y, 0};
  m.vertices[at + 0] = bl;
  m.vertices[at + 1] = {bl.x, tr.y, 0};
  m.vertices[at + 2] = tr;
  m.vertices[at + 3] = {tr.x, bl.y, 0};
  m.uvs[at + 0] = {g.uv0.x, g.uv1.y};
  m.uvs[at + 1] = {g.uv0.x, g.uv0.y};
  m.uvs[at + 2] = {g.uv1.x, g.uv0.y};
  m.uvs[at + 3] = {g.uv1.x, g.uv1.y};
  for (int k = 0; k < 4; ++k) m.colors[at + k] = ci.color;
}

}  // namespace

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, Rect rect, float pixelsPerUnit,
                             Graphics& graphics, TextInfo& info) {
  // Cached entries are bare font pointers from one backend and one family, so a change of either
  // must drop them before FontFor runs.
  if (cacheGraphics_ != &graphics || cacheFamily_ != settings.family) {
    fontCache_.clear();
    cacheGraphics_ = &graphics;
    cacheFamily_.assign(settings.family);
  }
  TextStyle base;
  base.size = settings.fontSize;
  base.bold = settings.bold;
  base.italic = settings.italic;
  base.color = settings.color;
  parser_.Parse(text, base, settings.richText, chars_, styles_);

  // One font per style; one material per distinct font, the base style's first.
  styleFonts_.clear();
  metrics_.clear();
  materials_.clear();
  for (const TextStyle& style : styles_) {
    int px = 0;
    Font& font = FontFor(style, pixelsPerUnit, px);
    // Takes font pixels back to interface units using the rounded pixel size, so rounding doesn't
    // alter the text's size. Size 48 at scale 0.7 uses a 34 pixel font, and 48 / 34 is about 1.41
    // units per pixel.
    const float upp = style.size / static_cast<float>(px);
    // Styles that differ only in colour get the same font and so share a material. The base style
    // is first in styles_, which makes its font material 0.
    auto it = std::find(materials_.begin(), materials_.end(), &font);
    const int material = static_cast<int>(it - materials_.begin());
    if (it == materials_.end()) materials_.push_back(&font);
    styleFonts_.push_back({&font, upp, material});
    metrics_.push_back({font.ascent() * upp, font.descent() * upp, font.lineHeight() * upp});
  }

  // Measure.
  const size_t n = chars_.size();
  layout_.resize(n);
  glyphs_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const StyledChar& sc = chars_[i];
    const StyleFont& sf = styleFonts_[sc.style];
    LayoutChar& lc = layout_[i];
    lc.codePoint = sc.codePoint;
    lc.metrics = sc.style;
    if (IsControl(sc.codePoint)) {
      // The entry may still hold a glyph from an earlier text, so it has to be overwritten even
      // though nothing is measured here.
      glyphs_[i] = Glyph{};
      lc.advance = 0;
      continue;
    }
    if (sc.codePoint == U'\t') {  // as wide as four spaces; fonts seldom have a glyph for it
      glyphs_[i] = sf.font->GetGlyph(U' ');
      glyphs_[i].visible = false;
      glyphs_[i].advance *= kTabSpaces;
    } else {
      glyphs_[i] = sf.font->GetGlyph(sc.codePoint);
    }
    lc.advance = glyphs_[i].advance * sf.unitsPerPixel;
    // Kerning goes onto the previous character's advance, since that decides where this one
    // starts. A pair is skipped when its styles differ or when either is a control character.
    if (i > 0 && chars_[i - 1].style == sc.style && !IsControl(chars_[i - 1].codePoint))
      layout_[i - 1].advance += sf.font->Kerning(chars_[i - 1].codePoint, sc.codePoint) * sf.unitsPerPixel;
  }
  // Needs the final advances, kerning included. The line, penX and baseline read further down are
  // filled in here.
  ArrangeText(layout_, metrics_, 0, rect, settings.alignment, settings.wrap, lines_);

  // Count the quads of each material, then fill the arrays.
  info.meshInfo.resize(materials_.size());
  for (size_t m = 0; m < materials_.size(); ++m) {
    info.meshInfo[m].font = materials_[m];
    info.meshInfo[m].vertexCount = 0;
  }
  info.characterInfo.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Glyph& g = glyphs_[i];
    // A glyph with no area gets no quad. The test must match the one that sets isVisible below, or
    // the arrays would be sized for a different number of quads than are written.
    const bool visible = g.visible && g.x1 > g.x0 && g.y1 > g.y0;
    if (visible) info.meshInfo[styleFonts_[chars_[i].style].material].vertexCount += 4;
  }
  for (MeshInfo& m : info.meshInfo) {
    m.vertices.resize(m.vertexCount);
    m.uvs.resize(m.vertexCount);
    m.colors.resize(m.vertexCount);
    // From here the count serves as a write position, growing by 4 per quad until it is back at
    // the counted total.
    m.vertexCount = 0;
    // The atlas the corners below are read from; should it grow after this, the text is laid out again.
    m.atlas = m.font ? m.font->atlas() : 0;
    m.atlasSize = graphics.TextureSize(m.atlas);
  }
  for (size_t i = 0; i < n; ++i) {
    const StyledChar& sc = chars_[i];
    const StyleFont& sf = styleFonts_[sc.style];
    const LayoutChar& lc = layout_[i];
    const Glyph& g = glyphs_[i];
    MeshInfo& mesh = info.meshInfo[sf.material];
    CharacterInfo& ci = info.characterInfo[i];
    ci.character = sc.codePoint;
    ci.isVisible = g.visible && g.x1 > g.x0 && g.y1 > g.y0;
    ci.materialReferenceIndex = sf.material;
    // For a character that isn't visible this is where the next quad of its material would go,
    // possibly the end of the arrays, so check isVisible before using it.
    ci.vertexIndex = mesh.vertexCount;
    ci.lineNumber = lc.line;
    ci.origin = lc.penX;
    ci.baseLine = lc.baseline;
    ci.xAdvance = lc.penX + lc.advance;
    ci.color = styles_[sc.style].color;
    ci.pointSize = styles_[sc.style].size;
    if (ci.isVisible) {
      ci.bottomLeft = {lc.penX + g.x0 * sf.unitsPerPixel, lc.baseline + g.y0 * sf.unitsPerPixel};
      ci.topRight = {lc.penX + g.x1 * sf.unitsPerPixel, lc.baseline + g.y1 * sf.unitsPerPixel};
      FillQuad(mesh, mesh.vertexCount, ci, sf.font->GetGlyph(sc.codePoint));
      mesh.vertexCount += 4;
    } else {
      ci.bottomLeft = ci.topRight = {lc.penX, lc.baseline};
    }
  }

  // Hand the arrays to the meshes.
  for (MeshInfo& m : info.meshInfo) {
    m.mesh.vertices = m.vertices;
    m.mesh.uv = m.uvs;
    m.mesh.colors = m.colors;
    const int quads = m.vertexCount / 4;
    m.mesh.triangles.resize(static_cast<size_t>(quads) * 6);
    // Two triangles per quad share the diagonal from bottom left to top right; quad 1 gives 4, 5,
    // 6 and 6, 7, 4.
    for (int q = 0; q < quads; ++q) {
      int* t = &m.mesh.triangles[static_cast<size_t>(q) * 6];
      const int v = q * 4;
      t[0] = v, t[1] = v + 1, t[2] = v + 2, t[3] = v + 2, t[4] = v + 3, t[5] = v;
    }
  }

  info.lineInfo.resize(lines_.size());
  for (size_t li = 0; li < lines_.size(); ++li) {
    const TextLine& l = lines_[li];
    // The values fill the fields by position, so their order must follow the declaration of the
    // line record.
    info.lineInfo[li] = {l.first, l.count, l.width, l.metrics.ascent, l.metrics.descent, l.metrics.lineHeight,
                         l.baseline};
  }
}

}  // namespace engine
