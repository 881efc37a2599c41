// The headless platform: no window, no display, no sound device and no SDL
// subsystem at all. Frames are drawn only for screenshots (or every frame,
// when asked, to measure drawing), with SDL's software renderer on an
// off-screen surface of the configured size.
#include <memory>

#include "engine/log.h"
#include "platform/platform.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_handles.h"
#include "platform/sdl_renderer.h"

namespace platform {

namespace {

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform(const PlatformConfig& config, engine::Log& log) : config_(config), log_(log) {}

  ~HeadlessPlatform() override {
    audio_.reset();
    graphics_.reset();  // its textures belong to the renderer, which goes next
  }

  bool Open() {
    // An opaque target: screenshots have no transparent pixels.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_RGB888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      log_.Error("The off-screen surface for headless drawing cannot be made: " + sdl::LastError());
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    graphics_ = std::make_unique<SdlGraphics>(renderer_.get(), config_.assetsPath, log_);
    audio_ = std::make_unique<SdlAudio>(config_.assetsPath, log_, /*openDevice=*/false);
    return true;
  }

  bool PollEvents(engine::Engine&) override { return true; }
  // Nobody looks, so only screenshots draw, unless every frame is asked for.
  void Present(const engine::DrawList& list) override {
    if (!config_.drawEveryFrame) return;
    drawer_.Draw(renderer_.get(), list, *graphics_, &log_);
    SDL_RenderPresent(renderer_.get());
  }
  bool shown() const override { return true; }

  bool Screenshot(const engine::DrawList& list, const std::string& pngPath) override {
    drawer_.Draw(renderer_.get(), list, *graphics_, &log_);
    sdl::SurfacePtr pixels = ReadPixels(renderer_.get());  // flushes the renderer's queued drawing
    return SavePng(pixels.get(), pngPath, log_);
  }

  engine::Vec2 screenSize() const override {
    return {static_cast<float>(config_.width), static_cast<float>(config_.height)};
  }
  engine::Graphics& graphics() override { return *graphics_; }
  engine::AudioDevice& audio() override { return *audio_; }
  bool headless() const override { return true; }

 private:
  PlatformConfig config_;
  engine::Log& log_;
  sdl::SurfacePtr surface_;
  sdl::RendererPtr renderer_;  // after surface_: goes first
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<SdlAudio> audio_;
  DrawListRenderer drawer_;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const PlatformConfig& config, engine::Log& log) {
  if (config.width <= 0 || config.height <= 0 || config.width > 16384 || config.height > 16384) {
    log.Error("The screen size " + std::to_string(config.width) + "x" + std::to_string(config.height) +
              " is not possible");
    return nullptr;
  }
  auto platform = std::make_unique<HeadlessPlatform>(config, log);
  if (!platform->Open()) return nullptr;
  return platform;
}

}  // namespace platform
