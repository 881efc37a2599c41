#include "platform/web/browser_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_events.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_handles.h"
#include "platform/sdl_renderer.h"
#include "platform/window_presenter.h"

namespace platform {

namespace {

// The game area's size in CSS pixels as the page lays it out: the page's
// window, upright or turned (every screen of the game has a landscape
// arrangement). A fixed size (the page's screen=WxH, Module.cqScreen) wins.
EM_JS(void, cq_page_game_area, (int* width, int* height), {
  var w = window.innerWidth || 540, h = window.innerHeight || 960;
  if (Module.cqScreen) { w = Module.cqScreen[0]; h = Module.cqScreen[1]; }
  HEAP32[width >> 2] = Math.max(1, Math.floor(w));
  HEAP32[height >> 2] = Math.max(1, Math.floor(h));
});

// The canvas's size on the page, in CSS pixels. The page sets it itself: SDL sizes the drawing buffer
// only (the window is as many pixels as the screen has device pixels there), and on a screen of more than
// one device pixel per CSS pixel its own CSS size stayed the first one after a turn or resize.
EM_JS(void, cq_page_fit_canvas, (int width, int height), {
  var style = Module.canvas.style;
  style.width = width + 'px';
  style.height = height + 'px';
});

// A pixel of the canvas (y down) in CSS pixels of the page: the canvas may sit anywhere on the page, at
// its own density.
EM_JS(void, cq_page_css_point, (float x, float y, float* out), {
  var canvas = Module.canvas, box = canvas.getBoundingClientRect();
  HEAPF32[out >> 2] = box.left + x * box.width / Math.max(1, canvas.width);
  HEAPF32[(out >> 2) + 1] = box.top + y * box.height / Math.max(1, canvas.height);
});

// Whether a file of the assets folder is still on its way (the page fetches the sounds and the pictures
// after the first frame; index.html).
EM_JS(int, cq_page_asset_on_its_way, (const char* path), {
  return Module.cqAssetOnItsWay && Module.cqAssetOnItsWay(UTF8ToString(path)) ? 1 : 0;
});

// Whether every frame is to be drawn whole, still or not (window.cuisineQuiz.drawEveryFrame: to measure drawing).
EM_JS(int, cq_page_draw_every_frame, (), { return Module.cqDrawEveryFrame && Module.cqDrawEveryFrame() ? 1 : 0; });

// A frame was drawn and shown on the canvas (the page counts them; the first one is the first frame).
EM_JS(void, cq_page_presented, (), {
  if (Module.cqPresented) Module.cqPresented();
});

// The browser lets the page's audio start only with the player's activation: a click, a key, or a tap
// once the finger lifts. SDL resumes its audio context on the first keydown, mousedown or touchstart
// only, once each; on a touch screen the touchstart comes before the activation (and the lifted finger
// sends no mouse events), so the game stayed silent for good. Here every input that the browser counts
// as activation tries again while the context is not running (also after the browser suspended it).
//
// The tap that starts the context plays its sound at once, while the main thread is busy with the
// tap's frame: the script processor's first block comes too late and the sound's start is lost. So the
// first `warmUpBlocks` blocks after each start are silence, and the mixer waits meanwhile: the first
// tap's sound plays whole, a block later. Returns 1 when the context waits for the player.
EM_JS(int, cq_page_prepare_sound, (int warmUpBlocks), {
  var sdl = Module['SDL2'];
  var context = sdl && sdl.audioContext;
  var node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
  if (!context || !node) return 0;
  ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    window.addEventListener(name, resume, true);
  });
  function resume() {
    if (context.state !== 'running' && context.state !== 'closed') context.resume().catch(function () {});
  }
  var quiet = warmUpBlocks, mix = node.onaudioprocess;
  context.addEventListener('statechange', function () {
    if (context.state !== 'running') quiet = warmUpBlocks;
  });
  node.onaudioprocess = function (e) {
    if (quiet <= 0) return mix(e);
    --quiet;
    for (var c = 0; c < e.outputBuffer.numberOfChannels; ++c) e.outputBuffer.getChannelData(c).fill(0);
  };
  return context.state !== 'running' ? 1 : 0;
});

// The browser mixes on the main thread, between the game's frames and whatever else the page does: with
// 1024 or 2048 frames a block, a busy moment lost parts of sounds (heard on a loaded two-core machine);
// 4096 frames (93 ms at 44.1 kHz) keep them whole, and a tap's sound comes 0.1 to 0.25 s after it.
constexpr int kSoundBufferFrames = 4096, kSoundWarmUpBlocks = 1;

class BrowserPlatform final : public Platform {
 public:
  BrowserPlatform(const PlatformConfig& config, engine::Log& log) : config_(config), log_(log) {}

  ~BrowserPlatform() override {
    audio_.reset();
    graphics_.reset();
  }

  bool Open() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse; touches arrive as fingers
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger is not also a mouse
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    video_ = std::make_unique<sdl::Subsystem>(SDL_INIT_VIDEO);
    if (!video_->ok()) {
      log_.Error("The page's canvas cannot be drawn on (" + video_->error() + ")");
      return false;
    }
    // The window is the canvas's drawing buffer at device pixels (no SDL_WINDOW_ALLOW_HIGHDPI): so both
    // renderers draw every device pixel (the software one drew a third of them, in the corner, at
    // density 3) and the pointer's positions come in those pixels.
    area_ = PageArea();
    cq_page_fit_canvas(area_.w, area_.h);
    window_.reset(SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   area_.pixelsW, area_.pixelsH, 0));
    if (!window_) {
      log_.Error("The page's canvas cannot be drawn on (" + sdl::LastError() + ")");
      return false;
    }
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!asked || std::string(asked) != "software")
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
      log_.Error("The page's canvas cannot be drawn on (" + sdl::LastError() + ")");
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // Gamepads, through the page's Gamepad API: one there now arrives as an event at the first poll, a later
    // one when it is plugged in.
    pads_ = std::make_unique<sdl::Subsystem>(SDL_INIT_GAMECONTROLLER);
    if (!pads_->ok()) log_.Warning("Gamepads cannot be used (" + pads_->error() + ")");
    graphics_ = std::make_unique<SdlGraphics>(renderer_.get(), config_.assetsPath, log_);
    auto onItsWay = [](const std::string& path) { return cq_page_asset_on_its_way(path.c_str()) != 0; };
    graphics_->SetPicturesOnTheirWay(onItsWay);
    // The sound device is opened once the first frame is on the screen (no sound plays before the first
    // tap, and the browser starts none before it either): its audio context and mixer took about a tenth
    // of the start at CPU x6.
    if (config_.audio)
      audio_ = std::make_unique<SdlAudio>(config_.assetsPath, log_, SdlAudio::OpenLater{}, kSoundBufferFrames);
    else
      audio_ = std::make_unique<SdlAudio>(config_.assetsPath, log_, /*openDevice=*/false);
    audio_->SetSoundsOnTheirWay(onItsWay);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    presenter_.SetSoftware((info.flags & SDL_RENDERER_SOFTWARE) != 0);
    // The canvas keeps its picture until something is drawn on it: a still screen draws nothing.
    presenter_.SetKeepsPicture(true);
    const engine::Vec2 size = screenSize();
    log_.Info("Canvas " + std::to_string(area_.w) + "x" + std::to_string(area_.h) + " CSS pixels, " +
              std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
              " device pixels, renderer " + (info.name ? info.name : "?"));
    return true;
  }

  bool PollEvents(engine::Engine& engine) override {
    if (soundDue_) OpenSound();
    // The page resized or rotated (or moved to a screen of another density): the canvas follows, both
    // its size on the page and its drawing buffer.
    const Area area = PageArea();
    if (area != area_) {
      area_ = area;
      cq_page_fit_canvas(area_.w, area_.h);
      SDL_SetWindowSize(window_.get(), area_.pixelsW, area_.pixelsH);
      presenter_.Invalidate();
    }
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh) != 0) ow = ww, oh = wh;
    translator_.SetSizes({static_cast<float>(ww), static_cast<float>(wh)},
                         {static_cast<float>(ow), static_cast<float>(oh)});
    EngineEventSink sink(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET ||
          event.type == SDL_WINDOWEVENT) {
        presenter_.Invalidate();
      }
      // Leaving the page is the page's to decide; the canvas never quits the game.
      if (event.type == SDL_QUIT) continue;
      // The page's visibility is the focus (the page tells the engine); the canvas's own focus is not.
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        continue;
      translator_.Handle(event, sink);
    }
    return true;
  }

  void Present(const engine::DrawList& list) override {
    audio_->LoadArrived();
    if (graphics_->LoadArrived() || cq_page_draw_every_frame()) presenter_.Invalidate();  // pictures that came show now
    if (presenter_.Present(window_.get(), renderer_.get(), list, *graphics_, log_)) {
      if (!presented_) soundDue_ = config_.audio;  // the next frame opens the sound
      presented_ = true;
      cq_page_presented();
    }
  }

  bool Screenshot(const engine::DrawList& list, const std::string& pngPath) override {
    return presenter_.Screenshot(renderer_.get(), list, *graphics_, log_, pngPath);
  }

  engine::Vec2 screenSize() const override {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0)
      SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  engine::Vec2 ToOutput(engine::Vec2 screenPixel) const override {
    float css[2];
    cq_page_css_point(screenPixel.x, screenPixel.y, css);
    return {css[0], css[1]};
  }
  // A hidden page runs no frames at all (the page stops the frame loop); the page's visibility is the focus.
  bool shown() const override { return true; }
  engine::Graphics& graphics() override { return *graphics_; }
  engine::AudioDevice& audio() override { return *audio_; }
  bool headless() const override { return false; }
  void SetTitle(const std::string& title) override {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
  }
  std::string title() const override { return window_ ? SDL_GetWindowTitle(window_.get()) : ""; }

 private:
  // The game area in CSS pixels, and in device pixels at the page's density.
  struct Area {
    int w = 0, h = 0, pixelsW = 0, pixelsH = 0;
    bool operator!=(const Area& o) const { return w != o.w || h != o.h || pixelsW != o.pixelsW || pixelsH != o.pixelsH; }
  };
  static Area PageArea() {
    Area a;
    cq_page_game_area(&a.w, &a.h);
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    a.pixelsW = std::max(1, static_cast<int>(std::lround(a.w * ratio)));
    a.pixelsH = std::max(1, static_cast<int>(std::lround(a.h * ratio)));
    return a;
  }
  void OpenSound() {
    soundDue_ = false;
    if (audio_->OpenDevice() && cq_page_prepare_sound(kSoundWarmUpBlocks))
      log_.Info("Sound starts with the player's first tap, click or key (the browser allows none before it)");
  }

  PlatformConfig config_;
  engine::Log& log_;
  bool presented_ = false, soundDue_ = false;
  std::unique_ptr<sdl::Subsystem> video_;
  sdl::WindowPtr window_;
  sdl::RendererPtr renderer_;
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<SdlAudio> audio_;
  WindowPresenter presenter_;
  std::unique_ptr<sdl::Subsystem> pads_;  // before the translator, which holds the open pads
  SdlEventTranslator translator_;
  Area area_;
};

}  // namespace

std::unique_ptr<Platform> CreateBrowserPlatform(const PlatformConfig& config, engine::Log& log) {
  auto platform = std::make_unique<BrowserPlatform>(config, log);
  if (!platform->Open()) return nullptr;
  return platform;
}

}  // namespace platform
