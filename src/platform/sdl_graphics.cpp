/*
 * Turns font files and pictures into SDL textures that callers know by id, which is the index in
 * textures_ plus 1, so entries must keep their places. GetFont opens a font at one pixel size;
 * GetGlyph then draws each character into that font's atlas surface on first use, and the changed
 * part is uploaded when Resolve next asks for the texture. Pictures come in through LoadTexture,
 * or LoadArrived if their file is late. EndFrame drops the longest unused ones above a byte
 * budget, and Resolve loads them again from their path.
 */
#include "platform/sdl_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace platform {

namespace {

constexpr int kPad = 1;             // transparent pixels around each glyph in the atlas
constexpr int kMinAtlasSide = 128;
constexpr int kMaxPixelSize = 1000;
constexpr char32_t kReplacement = 0xFFFD;

// The smallest power of two not below v: 146 gives 256, 256 stays 256, and zero or less gives 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Code points drawn as nothing and taking no room: controls, zero-width
// spaces and joiners, direction marks, the byte order mark.
bool IsZeroWidth(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2060 ||
         cp == 0xFEFF;
}

// Refuses surrogates and anything above U+10FFFF before SDL_ttf is asked about them.
bool IsValidCodePoint(char32_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

// An empty a means nothing has changed yet, so the result is b alone.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

}  // namespace

// ---------------------------------------------------------------- SdlFont

SdlFont::SdlFont(sdl::FontPtr font, std::shared_ptr<const std::string> fileBytes, int pixelSize,
                 engine::TextureId atlasId, int maxAtlasSide, engine::Log& log, std::string name)
    : fileBytes_(std::move(fileBytes)),
      font_(std::move(font)),
      pixelSize_(pixelSize),
      atlasId_(atlasId),
      maxSide_(std::max(kMinAtlasSide, maxAtlasSide)),
      log_(log),
      name_(std::move(name)) {
  ttfAscent_ = TTF_FontAscent(font_.get());
  ascent_ = static_cast<float>(ttfAscent_);
  // SDL_ttf reports the descent as a negative number; here it is kept positive.
  descent_ = static_cast<float>(-TTF_FontDescent(font_.get()));
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_.get()));

  // Room for about 48 glyphs to begin with; the atlas doubles when full.
  const double cellW = pixelSize_ * 0.75 + 2 * kPad, cellH = TTF_FontHeight(font_.get()) + 2 * kPad;
  // At 20 pixels with a font height of 24 a cell is 17 by 26; 48 of them cover 21216 pixels, a
  // square of side 146, rounded up to 256. maxSide_ is at least kMinAtlasSide, so the clamp's
  // limits stay in order.
  const int side = std::clamp(NextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(48.0 * cellW * cellH)))),
                              kMinAtlasSide, std::min(1024, maxSide_));
  atlas_.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!atlas_) {
    log_.Error("Font " + name_ + ": no memory for its glyph atlas (" + sdl::LastError() + "); its text is not drawn");
    // Marks the atlas as full so that Render stops before Place, which reads atlas_ without
    // checking it.
    full_ = true;
    return;
  }
  SDL_FillRect(atlas_.get(), nullptr, 0);
  SDL_SetSurfaceBlendMode(atlas_.get(), SDL_BLENDMODE_NONE);
}

SdlFont::~SdlFont() = default;

bool SdlFont::Provides(char32_t cp) const {
  return IsValidCodePoint(cp) && TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(cp)) != 0;
}

// The character that is really drawn for cp. The question mark is the last resort and is returned
// even if the font lacks it.
char32_t SdlFont::Effective(char32_t cp) const {
  if (IsZeroWidth(cp) || Provides(cp)) return cp;
  return Provides(kReplacement) ? kReplacement : U'?';
}

// Entries are allocated one by one, so their addresses hold while entries_ grows: glyphs_,
// replacement_ and the references handed out by GetGlyph all point into them.
SdlFont::Entry& SdlFont::Insert(char32_t cp, Entry entry) {
  entries_.push_back(std::make_unique<Entry>(entry));
  Entry* e = entries_.back().get();
  glyphs_[cp] = e;
  return *e;
}

// Each code point is settled once, failures included, and comes from glyphs_ afterwards.
const engine::Glyph& SdlFont::GetGlyph(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second->glyph;
  if (cp == U'\t') {
    Entry tab;
    // A tab is four spaces wide whatever its position in the line: a space of 5 makes it 20.
    tab.glyph.advance = 4 * GetGlyph(U' ').advance;
    return Insert(cp, tab).glyph;
  }
  if (IsZeroWidth(cp)) return Insert(cp, Entry{}).glyph;
  if (!Provides(cp)) {
    // All characters the font lacks share one entry, so they take up a single place in the atlas.
    Entry& r = Replacement();
    glyphs_[cp] = &r;
    return r.glyph;
  }
  return Render(cp).glyph;
}

SdlFont::Entry& SdlFont::Replacement() {
  if (replacement_) return *replacement_;
  const char32_t rc = Provides(kReplacement) ? kReplacement : U'?';
  auto it = glyphs_.find(rc);
  // Text may already have used this character itself; drawing it again would waste atlas room.
  replacement_ = it != glyphs_.end() ? it->second : &Render(rc);
  return *replacement_;
}

// Draws one glyph, trims it to its ink, places it in the atlas and stores the entry. When the
// drawing or the placing fails, the entry still has its advance, so the text keeps its width; when
// even the metrics fail, the advance is 0.
SdlFont::Entry& SdlFont::Render(char32_t cp) {
  Entry e;
  TTF_Font* f = font_.get();
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
    return Insert(cp, e);
  e.glyph.advance = static_cast<float>(advance);

  sdl::SurfacePtr rendered(TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
  // The scan below reads 32-bit pixels with alpha in the top byte, and the atlas has the same
  // format.
  if (rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888)
    rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!rendered || full_) return Insert(cp, e);

  // The ink: the box of pixels with any coverage.
  int left = rendered->w, right = -1, top = rendered->h, bottom = -1;
  if (SDL_MUSTLOCK(rendered.get())) SDL_LockSurface(rendered.get());
  for (int y = 0; y < rendered->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch);
    for (int x = 0; x < rendered->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (SDL_MUSTLOCK(rendered.get())) SDL_UnlockSurface(rendered.get());
  if (right < 0) return Insert(cp, e);  // a space: advance only

  // Where SDL_ttf put the pen: a glyph reaching left of the pen shifts the
  // picture right, one rising above the font's ascent shifts it down. Should a
  // different SDL_ttf lay it out otherwise, align the ink with the metrics.
  int originX = std::max(0, -minx), originY = std::max(ttfAscent_, maxy);
  // With ascent 20, minx -2 and maxy 14 the pen is at (2, 20) in the picture. Ink starting at left
  // 0 and top 6 then gives -2 and 14, which agrees with the metrics; differences of up to 2 pixels
  // are tolerated.
  if (std::abs((left - originX) - minx) > 2 || std::abs((originY - top) - maxy) > 2) {
    originX = left - minx;
    originY = top + maxy;
  }

  const int w = right - left + 1, h = bottom - top + 1;
  int ax = 0, ay = 0;
  // Place may replace atlas_ with a larger surface, so the blit must come after it.
  if (!Place(w, h, ax, ay)) {
    if (!full_)
      log_.Warning("Font " + name_ + ": the glyph atlas is full; some characters are not drawn");
    // From now on Render stops before Place, which also keeps the warning to one per font.
    full_ = true;
    return Insert(cp, e);
  }
  SDL_Rect src{left, top, w, h}, dst{ax, ay, w, h};
  // Copies colour and alpha as they are instead of blending them onto the transparent atlas.
  SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(rendered.get(), &src, atlas_.get(), &dst);
  dirty_ = Union(dirty_, dst);

  e.x = ax;
  e.y = ay;
  e.w = w;
  e.h = h;
  // Glyph corners are relative to the pen with y upwards, while the picture's y runs down.
  // Continuing the example, ink 10 wide and 18 high gives x from -2 to 8 and y from -4 to 14.
  e.glyph.x0 = static_cast<float>(left - originX);
  e.glyph.x1 = static_cast<float>(left + w - originX);
  e.glyph.y1 = static_cast<float>(originY - top);
  e.glyph.y0 = static_cast<float>(originY - (top + h));
  e.glyph.visible = true;
  SetUvs(e);
  return Insert(cp, e);
}

// Texture coordinates are fractions of the atlas size, so they must be worked out again whenever
// it grows. Entries without pixels are left alone.
void SdlFont::SetUvs(Entry& e) const {
  if (e.w == 0 || !atlas_) return;
  const float W = static_cast<float>(atlas_->w), H = static_cast<float>(atlas_->h);
  e.glyph.uv0 = {e.x / W, e.y / H};
  e.glyph.uv1 = {(e.x + e.w) / W, (e.y + e.h) / H};
}

// Packs glyphs left to right on horizontal shelves. The room taken includes kPad on each side,
// while x and y are the corner of the ink itself. False means that the atlas could not grow any
// further.
bool SdlFont::Place(int w, int h, int& x, int& y) {
  const int pw = w + 2 * kPad, ph = h + 2 * kPad;
  for (;;) {
    const int W = atlas_->w, H = atlas_->h;
    // The lowest shelf that takes the glyph, unless it would waste most of its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
      if (s.h >= ph && s.x + pw <= W && (!best || s.h < best->h)) best = &s;
    const bool newShelfFits = nextShelfY_ + ph <= H && pw <= W;
    // A glyph needing height 10 passes over a shelf higher than 24 as long as a new shelf fits;
    // otherwise it takes the high one rather than make the atlas grow.
    if (best && !(best->h > 2 * ph + 4 && newShelfFits)) {
      x = best->x + kPad;
      y = best->y + kPad;
      best->x += pw;
      return true;
    }
    if (newShelfFits) {
      // The new shelf starts with pw already used, by this very glyph.
      shelves_.push_back({nextShelfY_, ph, pw});
      x = kPad;
      y = nextShelfY_ + kPad;
      nextShelfY_ += ph;
      return true;
    }
    // Extra width lengthens every shelf and extra height makes room for new ones, so the search
    // starts over. It ends because each growth doubles a side and maxSide_ limits them.
    if (!Grow()) return false;
  }
}

// Doubles one side at a time, width first: 256x256, 512x256, 512x512. The old pixels stay at the
// top left, so shelves and glyph positions remain valid and only the texture coordinates change.
bool SdlFont::Grow() {
  const int W = atlas_->w, H = atlas_->h;
  int nw = W, nh = H;
  if (W <= H && W * 2 <= maxSide_)
    nw = W * 2;
  else if (H * 2 <= maxSide_)
    nh = H * 2;
  else if (W * 2 <= maxSide_)
    nw = W * 2;
  else
    return false;
  sdl::SurfacePtr bigger(SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!bigger) return false;
  SDL_FillRect(bigger.get(), nullptr, 0);
  SDL_SetSurfaceBlendMode(bigger.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(atlas_.get(), nullptr, bigger.get(), nullptr);
  atlas_ = std::move(bigger);
  for (auto& e : entries_) SetUvs(*e);
  // Texture() sees the new size and makes a new texture, which needs the whole surface.
  dirty_ = {0, 0, nw, nh};
  ++growths_;
  return true;
}

// Kerns the characters as drawn, so a missing one is spaced like its replacement.
float SdlFont::Kerning(char32_t left, char32_t right) {
  if (IsZeroWidth(left) || IsZeroWidth(right)) return 0;
  const int k = TTF_GetFontKerningSizeGlyphs32(font_.get(), static_cast<Uint32>(Effective(left)),
                                               static_cast<Uint32>(Effective(right)));
  return static_cast<float>(k);
}

engine::Vec2 SdlFont::atlasSize() const {
  if (!atlas_) return {0, 0};
  return {static_cast<float>(atlas_->w), static_cast<float>(atlas_->h)};
}

// Brings the GPU copy up to date, so it must be called after the glyphs to be drawn have been
// requested.
SDL_Texture* SdlFont::Texture(SDL_Renderer* renderer) {
  if (!atlas_) return nullptr;
  if (!texture_ || textureRenderer_ != renderer || textureW_ != atlas_->w || textureH_ != atlas_->h) {
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, atlas_->w,
                                     atlas_->h));
    textureRenderer_ = renderer;
    if (!texture_) {
      textureW_ = textureH_ = 0;
      return nullptr;
    }
    textureW_ = atlas_->w;
    textureH_ = atlas_->h;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    // A new texture has undefined contents, so everything is uploaded, not just the latest glyphs.
    dirty_ = {0, 0, atlas_->w, atlas_->h};
  }
  if (dirty_.w > 0 && dirty_.h > 0) {
    // SDL_UpdateTexture expects the address of the rectangle's first pixel, at 4 bytes a pixel,
    // with the pitch of the full surface.
    const auto* pixels = static_cast<const Uint8*>(atlas_->pixels) + dirty_.y * atlas_->pitch + dirty_.x * 4;
    SDL_UpdateTexture(texture_.get(), &dirty_, pixels, atlas_->pitch);
    dirty_ = {0, 0, 0, 0};
  }
  return texture_.get();
}

// ------------------------------------------------------------ SdlGraphics

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, std::string assetsPath, engine::Log& log)
    : renderer_(renderer), assetsPath_(std::move(assetsPath)), log_(log) {
  SDL_RendererInfo info;
  // A renderer that reports 0 states no limit, and the preset maximum stays.
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    maxTextureSide_ = std::min({maxTextureSide_, info.max_texture_width, info.max_texture_height});
  if (!ttf_.ok())
    log_.Error("The font library cannot start (" + std::string(TTF_GetError()) + "); text is laid out but not drawn");
}

SdlGraphics::~SdlGraphics() = default;

void SdlGraphics::WarnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) log_.Warning(message);
}

engine::TextureId SdlGraphics::LoadTexture(std::string_view assetPath) {
  const std::string key(assetPath);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  engine::TextureId& slot = byPath_[key];
  // Stored before anything can fail, so a bad picture is remembered as 0 and neither tried nor
  // warned about again.
  slot = 0;
  if (!engine::Resources::IsSafeRelativePath(assetPath)) {
    log_.Warning("Picture \"" + key + "\" is refused: its path must stay inside the assets folder");
    return 0;
  }
  if (onTheirWay_ && onTheirWay_(key)) {
    // The id is valid from here on, with size 0 and no texture until LoadArrived fills in the
    // entry.
    textures_.push_back({nullptr, 0, 0, nullptr, key, frame_, true});
    ++awaited_;
    slot = static_cast<engine::TextureId>(textures_.size());
    return slot;
  }
  int w = 0, h = 0;
  sdl::TexturePtr texture = MakePictureTexture(key, true, &w, &h);
  if (!texture) return 0;
  pictureBytes_ += static_cast<size_t>(w) * h * 4;
  textures_.push_back({std::move(texture), w, h, nullptr, key, frame_});
  slot = static_cast<engine::TextureId>(textures_.size());
  return slot;
}

// True when at least one awaited picture was settled, whether it loaded or failed.
bool SdlGraphics::LoadArrived() {
  if (awaited_ == 0) return false;
  bool changed = false;
  int loads = 0;
  for (TextureEntry& e : textures_) {
    if (!e.awaited || (onTheirWay_ && onTheirWay_(e.path))) continue;
    // Stops before touching the entry beyond the limit, so that one is still awaited at the next
    // call.
    if (loads++ == kArrivalsPerCall) break;
    // Come (or given up on by the page): loaded now, or drawn as a picture that cannot be loaded.
    e.awaited = false;
    --awaited_;
    changed = true;
    int w = 0, h = 0;
    e.texture = MakePictureTexture(e.path, true, &w, &h);
    if (!e.texture) {
      e.path.clear();  // not tried again at every frame
      continue;
    }
    e.w = w;
    e.h = h;
    pictureBytes_ += static_cast<size_t>(w) * h * 4;
  }
  return changed;
}

// w and h are written only on success. A first load warns directly, since its callers do not
// repeat it; a reload may fail at every draw and so warns once per picture.
sdl::TexturePtr SdlGraphics::MakePictureTexture(const std::string& key, bool firstTime, int* w, int* h) {
  const std::string full = engine::JoinPath(assetsPath_, key);
  sdl::SurfacePtr surface(IMG_Load(full.c_str()));
  if (!surface) {
    if (firstTime) log_.Warning("Picture " + key + " cannot be loaded: " + IMG_GetError());
    else WarnOnce("reload:" + key, "Picture " + key + " cannot be loaded again: " + IMG_GetError());
    return nullptr;
  }
  sdl::TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) {
    if (firstTime) log_.Warning("Picture " + key + " cannot be made a texture: " + sdl::LastError());
    else WarnOnce("reload:" + key, "Picture " + key + " cannot be made a texture again: " + sdl::LastError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  *w = surface->w;
  *h = surface->h;
  return texture;
}

// Only pictures not drawn in the current frame can go, so the total may stay above the budget.
// Path and size are kept: TextureSize still answers, and Resolve can bring the picture back.
void SdlGraphics::EndFrame() {
  if (pictureBytes_ > kPictureBudgetBytes) {
    std::vector<TextureEntry*> idle;
    for (TextureEntry& e : textures_)
      if (!e.font && e.texture && e.lastFrame < frame_) idle.push_back(&e);
    std::sort(idle.begin(), idle.end(), [](const TextureEntry* a, const TextureEntry* b) { return a->lastFrame < b->lastFrame; });
    for (TextureEntry* e : idle) {
      if (pictureBytes_ <= kPictureBudgetBytes) break;
      e->texture.reset();
      pictureBytes_ -= static_cast<size_t>(e->w) * e->h * 4;
    }
  }
  ++frame_;
}

engine::Vec2 SdlGraphics::TextureSize(engine::TextureId id) const {
  if (id <= 0 || id > static_cast<engine::TextureId>(textures_.size())) return {0, 0};
  const TextureEntry& e = textures_[static_cast<size_t>(id - 1)];
  if (e.font) return e.font->atlasSize();
  return {static_cast<float>(e.w), static_cast<float>(e.h)};
}

long SdlGraphics::atlasGrowths() const {
  long n = 0;
  for (const auto& [key, font] : fonts_) n += font->growths();
  return n;
}

const SDL_Surface* SdlGraphics::AtlasPixels(const SDL_Texture* texture) const {
  if (!texture) return nullptr;
  for (const TextureEntry& e : textures_)
    if (e.font && e.font->uploadedTexture() == texture) return e.font->atlasSurface();
  return nullptr;
}

SDL_Texture* SdlGraphics::Resolve(engine::TextureId id) {
  if (id <= 0 || id > static_cast<engine::TextureId>(textures_.size())) return nullptr;
  TextureEntry& e = textures_[static_cast<size_t>(id - 1)];
  if (e.font) return e.font->Texture(renderer_);
  // Marks the picture as used in this frame, which keeps EndFrame from dropping it.
  e.lastFrame = frame_;
  if (!e.texture && !e.path.empty() && !e.awaited) {
    int w = 0, h = 0;
    e.texture = MakePictureTexture(e.path, false, &w, &h);
    // Counts the size noted at the first load, the same amount EndFrame takes off, so the total
    // stays balanced even if the file has changed since.
    if (e.texture) pictureBytes_ += static_cast<size_t>(e.w) * e.h * 4;
  }
  return e.texture.get();
}

SdlGraphics::FontFile SdlGraphics::FindFontFile(const std::string& family, bool bold, bool italic) {
  const bool isDefault = family.empty() || family == "default" || family == "DejaVu Sans" || family == "DejaVuSans";
  if (!isDefault && (!engine::Resources::IsSafeRelativePath(family) || family.find('/') != std::string::npos)) {
    WarnOnce("family:" + family, "Font family \"" + family + "\" is not a valid name; using DejaVu Sans");
    // The default family skips both fallback branches, so this calls itself once at most.
    return FindFontFile("default", bold, italic);
  }
  const std::string base = isDefault ? std::string("DejaVuSans") : family;
  const std::string dir = engine::JoinPath(assetsPath_, "fonts");

  // Files to try, best first, with the style SDL_ttf must add when the file lacks it.
  std::vector<std::pair<std::string, int>> candidates;
  const int B = TTF_STYLE_BOLD, I = TTF_STYLE_ITALIC;
  if (bold && italic)
    candidates = {{"-BoldOblique", 0}, {"-BoldItalic", 0}, {"-Bold", I}, {"-Oblique", B}, {"-Italic", B}, {"", B | I}};
  else if (bold)
    candidates = {{"-Bold", 0}, {"", B}};
  else if (italic)
    candidates = {{"-Oblique", 0}, {"-Italic", 0}, {"", I}};
  else
    candidates = {{"", 0}};
  // For bold italic with only a "-Bold.ttf" present, that file is returned with the italic style
  // for SDL_ttf to add.
  for (const auto& [suffix, style] : candidates)
    for (const char* ext : {".ttf", ".otf"}) {
      const std::string path = engine::JoinPath(dir, base + suffix + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return {path, style};
    }
  if (!isDefault) {
    WarnOnce("family:" + family, "Font family \"" + family + "\" is not in " + dir + "; using DejaVu Sans");
    return FindFontFile("default", bold, italic);
  }
  return {};
}

// One copy of the bytes serves every size of a font. A missing or empty file is remembered as
// null, so it is not read again.
std::shared_ptr<const std::string> SdlGraphics::ReadFontFile(const std::string& path) {
  if (auto it = fontFiles_.find(path); it != fontFiles_.end()) return it->second;
  std::shared_ptr<const std::string> bytes;
  if (auto data = engine::ReadWholeFile(path); data && !data->empty())
    bytes = std::make_shared<const std::string>(std::move(*data));
  fontFiles_[path] = bytes;
  return bytes;
}

engine::Font& SdlGraphics::GetFont(const engine::FontRequest& request) {
  const int px = std::clamp(request.pixelSize, 1, kMaxPixelSize);
  // The size is clamped first, so requests for 0 and 1 share a font. The line break separates the
  // family from the size, as in "default", break, "24bi".
  const std::string key = request.family + '\n' + std::to_string(px) + (request.bold ? "b" : "") +
                          (request.italic ? "i" : "");
  if (auto it = fonts_.find(key); it != fonts_.end()) return *it->second;

  if (!ttf_.ok()) return fallback_.GetFont(request);
  const FontFile file = FindFontFile(request.family, request.bold, request.italic);
  if (file.path.empty()) {
    WarnOnce("nofont", "No font file in " + engine::JoinPath(assetsPath_, "fonts") +
                           " (DejaVuSans.ttf is missing); text is laid out but not drawn");
    return fallback_.GetFont(request);
  }
  auto bytes = ReadFontFile(file.path);
  // SDL reads straight from this memory without copying, so SdlFont also holds the bytes for as
  // long as the font is open.
  SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
  sdl::FontPtr ttf(rw ? TTF_OpenFontRW(rw, 1, px) : nullptr);
  if (!ttf) {
    WarnOnce("open:" + file.path, "Font " + file.path + " cannot be opened (" +
                                      std::string(bytes ? TTF_GetError() : "unreadable") +
                                      "); text in it is laid out but not drawn");
    return fallback_.GetFont(request);
  }
  TTF_SetFontStyle(ttf.get(), file.style);

  // The entry comes first because the font needs its id when constructed; the pointer is filled in
  // right after.
  textures_.push_back({});
  const auto atlasId = static_cast<engine::TextureId>(textures_.size());
  const std::string name = std::filesystem::path(file.path).stem().string() + " " + std::to_string(px) + "px";
  auto font = std::make_unique<SdlFont>(std::move(ttf), std::move(bytes), px, atlasId, maxTextureSide_, log_, name);
  textures_.back().font = font.get();
  SdlFont& ref = *font;
  fonts_.emplace(key, std::move(font));
  return ref;
}

}  // namespace platform
