// The engine's Graphics on one SDL_Renderer: pictures from the assets folder
// (PNG, JPG, WebP through SDL2_image) and SDL2_ttf fonts from assets/fonts/
// whose glyphs are rendered on demand into a growing atlas texture.
//
// Texture ids (pictures and font atlases alike) are small integers starting
// at 1; 0 means "no texture". DrawListRenderer resolves them with Resolve().
//
// Glyph atlas notes for code that draws glyphs itself:
//  - a Glyph returned by GetGlyph stays at the same address for the font's
//    life, but its uv0/uv1 change when the atlas has to grow (its size
//    doubles; the pixels already there stay put). Read uvs from the Glyph
//    when you build a frame's vertices rather than caching them across frames;
//  - uv0 is the top-left and uv1 the bottom-right corner (v grows downwards,
//    as in SDL); x0,y0,x1,y1 are the ink box relative to the pen on the
//    baseline with y up, in whole pixels;
//  - the atlas is white with coverage in alpha, so the vertex colour tints it.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/graphics.h"
#include "platform/sdl_handles.h"

namespace engine {
class Log;
}

namespace platform {

class SdlFont final : public engine::Font {
 public:
  // font reads from fileBytes, which must hold the whole font file.
  SdlFont(sdl::FontPtr font, std::shared_ptr<const std::string> fileBytes, int pixelSize,
          engine::TextureId atlasId, int maxAtlasSide, engine::Log& log, std::string name);
  ~SdlFont() override;

  int pixelSize() const override { return pixelSize_; }
  float ascent() const override { return ascent_; }
  float descent() const override { return descent_; }
  float lineHeight() const override { return lineHeight_; }
  const engine::Glyph& GetGlyph(char32_t codePoint) override;
  float Kerning(char32_t left, char32_t right) override;
  engine::TextureId atlas() const override { return atlasId_; }

  // The atlas as a texture of renderer, uploaded first when glyphs were added.
  SDL_Texture* Texture(SDL_Renderer* renderer);
  engine::Vec2 atlasSize() const;
  // How many times the atlas has grown.
  long growths() const { return growths_; }
  // Whether the font has its own glyph for the code point (else GetGlyph gives the replacement).
  bool Provides(char32_t codePoint) const;
  // Pixels of the atlas (ARGB8888), for tests.
  const SDL_Surface* atlasSurface() const { return atlas_.get(); }
  // The texture last uploaded by Texture (nullptr before).
  const SDL_Texture* uploadedTexture() const { return texture_.get(); }

 private:
  struct Entry {
    engine::Glyph glyph;
    int x = 0, y = 0, w = 0, h = 0;  // ink pixels in the atlas (w == 0: none)
  };
  struct Shelf {
    int y, h, x;
  };

  Entry& Insert(char32_t codePoint, Entry entry);
  Entry& Render(char32_t codePoint);
  Entry& Replacement();
  bool Place(int w, int h, int& x, int& y);
  bool Grow();
  void SetUvs(Entry& e) const;
  char32_t Effective(char32_t codePoint) const;

  std::shared_ptr<const std::string> fileBytes_;  // before font_: outlives it
  sdl::FontPtr font_;
  int pixelSize_;
  engine::TextureId atlasId_;
  int maxSide_;
  engine::Log& log_;
  std::string name_;
  float ascent_, descent_, lineHeight_;
  int ttfAscent_;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<char32_t, Entry*> glyphs_;
  Entry* replacement_ = nullptr;

  sdl::SurfacePtr atlas_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  bool full_ = false;
  long growths_ = 0;

  sdl::TexturePtr texture_;
  SDL_Renderer* textureRenderer_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  SDL_Rect dirty_{0, 0, 0, 0};
};

class SdlGraphics final : public engine::Graphics {
 public:
  // renderer must outlive this object.
  SdlGraphics(SDL_Renderer* renderer, std::string assetsPath, engine::Log& log);
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  // Loads assetsPath/assetPath once; 0 (and one warning) when it can't be
  // loaded or the path leaves the assets folder. A picture still on its way
  // (see SetPicturesOnTheirWay) gets its id at once and draws nothing until
  // it has come.
  engine::TextureId LoadTexture(std::string_view assetPath) override;
  // Tells which pictures are still on their way to the assets folder (the
  // browser fetches some after the first frame); none without it.
  void SetPicturesOnTheirWay(std::function<bool(const std::string& assetPath)> onTheirWay) {
    onTheirWay_ = std::move(onTheirWay);
  }
  // Loads the awaited pictures that have come, a few a call (the rest at the
  // next); true when one of them changed what the frame shows.
  bool LoadArrived();
  static constexpr int kArrivalsPerCall = 4;
  // Pictures with an id that are still on their way.
  int awaitedPictures() const { return awaited_; }
  engine::Vec2 TextureSize(engine::TextureId id) const override;
  // family "default" (or "DejaVu Sans") is DejaVu Sans; another family F is
  // looked up as assets/fonts/F.ttf (F-Bold, F-Oblique or F-Italic, ...),
  // falling back to DejaVu Sans with a warning.
  engine::Font& GetFont(const engine::FontRequest& request) override;
  long atlasGrowths() const override;

  // The SDL texture behind an id; nullptr for 0 and unknown ids. Font
  // atlases are uploaded here when they changed; a picture dropped to keep
  // within the budget is loaded again.
  SDL_Texture* Resolve(engine::TextureId id);
  // After a frame's Resolve calls: pictures not drawn in it are dropped, the
  // least recently drawn first, while all of them hold more than the budget.
  void EndFrame();
  static constexpr size_t kPictureBudgetBytes = size_t{24} << 20;
  // Bytes of the pictures held as textures now (font atlases aside).
  size_t pictureBytes() const { return pictureBytes_; }
  // The pixels of a font atlas that texture shows (white, coverage in alpha); nullptr for any other texture.
  const SDL_Surface* AtlasPixels(const SDL_Texture* texture) const;
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct TextureEntry {
    sdl::TexturePtr texture;  // null for a picture dropped to keep within the budget
    int w = 0, h = 0;
    SdlFont* font = nullptr;  // set for a font's atlas
    std::string path;         // a picture's, under the assets folder
    long lastFrame = 0;       // when it was last drawn
    bool awaited = false;     // a picture still on its way: no texture, no size yet
  };

  sdl::TexturePtr MakePictureTexture(const std::string& key, bool firstTime, int* w, int* h);
  struct FontFile {
    std::string path;
    int style = TTF_STYLE_NORMAL;  // synthetic style when the family has no such file
  };

  FontFile FindFontFile(const std::string& family, bool bold, bool italic);
  std::shared_ptr<const std::string> ReadFontFile(const std::string& path);
  void WarnOnce(const std::string& key, const std::string& message);

  SDL_Renderer* renderer_;
  std::string assetsPath_;
  engine::Log& log_;
  int maxTextureSide_ = 4096;
  sdl::TtfLibrary ttf_;
  sdl::ImageLibrary image_;
  std::vector<TextureEntry> textures_;  // id = index + 1
  size_t pictureBytes_ = 0;
  std::function<bool(const std::string&)> onTheirWay_;
  int awaited_ = 0;
  long frame_ = 1;
  std::unordered_map<std::string, engine::TextureId> byPath_;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> fontFiles_;
  std::unordered_map<std::string, std::unique_ptr<SdlFont>> fonts_;  // after ttf_ and fontFiles_
  engine::NullGraphics fallback_;  // metrics only, when no font file can be opened
  std::set<std::string> warned_;
};

}  // namespace platform
