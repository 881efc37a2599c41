// What widgets need from the platform to draw: textures loaded from the
// assets folder and fonts with glyph metrics and a glyph atlas. The platform
// implements it with SDL; NullGraphics serves runs and tests without one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

struct Glyph {
  float advance = 0;                 // pen advance, pixels
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y up, pixels
  Vec2 uv0, uv1;                     // atlas corners: uv0 top-left, uv1 bottom-right (they move when the atlas grows)
  bool visible = false;              // has ink (a space has none)
};

struct FontRequest {
  std::string family = "default";
  int pixelSize = 32;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual int pixelSize() const = 0;
  virtual float ascent() const = 0;   // above the baseline, positive
  virtual float descent() const = 0;  // below the baseline, positive
  virtual float lineHeight() const = 0;
  // The glyph for a code point; a replacement glyph when the font has none.
  virtual const Glyph& GetGlyph(char32_t codePoint) = 0;
  virtual float Kerning(char32_t /*left*/, char32_t /*right*/) { return 0; }
  // The atlas texture; valid after the glyphs of a text were asked for.
  virtual TextureId atlas() const = 0;
};

class Graphics {
 public:
  virtual ~Graphics() = default;
  // 0 when the picture can't be loaded.
  virtual TextureId LoadTexture(std::string_view assetPath) = 0;
  // {0, 0} for a picture still on its way (it has its id, and an Image draws nothing for it until it has come).
  virtual Vec2 TextureSize(TextureId id) const = 0;
  virtual Font& GetFont(const FontRequest& request) = 0;
  // How many times a glyph atlas has grown so far; each growth moves the
  // corners of the glyphs already in that atlas.
  virtual long atlasGrowths() const { return 0; }
};

// Fixed metrics and no textures: layout works, nothing is rasterised.
class NullGraphics : public Graphics {
 public:
  TextureId LoadTexture(std::string_view) override { return 0; }
  Vec2 TextureSize(TextureId) const override { return {0, 0}; }
  Font& GetFont(const FontRequest& request) override;

 private:
  std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
