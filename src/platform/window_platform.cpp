// The window platform: a resizable SDL window with an SDL_Renderer
// (accelerated when there is one, else SDL's software renderer), the SDL
// event queue translated for the engine, and SDL2_mixer sound.
//
// SIGINT and SIGTERM: SDL's event subsystem turns them into SDL_QUIT (it
// installs handlers when the signals still have their default action). The
// game itself blocks them and reads them from a signalfd (app/signal_watch.h),
// so SDL's handlers only serve programs that use the platform on its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "platform/platform.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_events.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_handles.h"
#include "platform/sdl_renderer.h"
#include "platform/window_presenter.h"

namespace platform {

namespace {

constexpr const char* kWindowIcon = "icon/cuisine-quiz-128.png";

std::string NoDisplayLine(const std::string& why) {
  return "No display: the game window cannot be opened (" + why +
         "). Run with --headless to play without a display.";
}

class WindowPlatform final : public Platform {
 public:
  WindowPlatform(const PlatformConfig& config, engine::Log& log) : config_(config), log_(log) {}

  ~WindowPlatform() override {
    // The devices go before the renderer and window they use (member order), then the video subsystem.
    audio_.reset();
    graphics_.reset();
  }

  bool Open() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse; touches arrive as fingers
    // The click that brings the window forward also acts, as in other desktop games.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, config_.title.c_str());
    // Asked for by name, any driver will do; otherwise SDL's invisible ones
    // (which SDL 2.26 falls back to when there is no display) are no display.
    const bool driverAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!driverAsked && !(x11 && *x11) && !(wayland && *wayland)) {
      // Nothing to try: SDL's attempts would only add lines of their own to the log.
      log_.Error(NoDisplayLine("DISPLAY is not set and no Wayland display was found"));
      return false;
    }
    // Only X11 to try: don't let SDL try Wayland (it logs of its own) or fall back to an invisible driver.
    const bool onlyX11 = !driverAsked && !(wayland && *wayland);
    // The game paces its frames itself, so no vsync. An OpenGL that draws on the CPU (Mesa's llvmpipe
    // on a machine without a GPU) must draw every frame whole; SDL's software renderer draws only
    // what changed. A renderer asked for by name (SDL_RENDER_DRIVER) is kept. Which OpenGL there is
    // is found out in another process (the probe): a driver, once loaded, stays in the process with its
    // threads and its tens of megabytes (llvmpipe brings all of LLVM).
    // The software renderer, asked for by name, presents as it does when the game chooses it.
    const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool rendererAsked = askedRenderer != nullptr;
    const bool softwareAsked = rendererAsked && SDL_strcasecmp(askedRenderer, "software") == 0;
    std::string cpuGl;
    const OpenGl gl = rendererAsked ? OpenGl::kUnknown : ProbeOpenGl(onlyX11, cpuGl);
    if (!StartVideo(onlyX11, /*afterOurClient=*/gl != OpenGl::kUnknown)) return false;  // the probe had one
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
      video_.reset();
      log_.Error(NoDisplayLine("no X11 or Wayland display could be reached"));
      return false;
    }
    if (!MakeWindow()) return false;
    if (gl != OpenGl::kCpu && !softwareAsked)
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (renderer_ && gl == OpenGl::kUnknown && !rendererAsked && DrawsOnTheCpu(renderer_.get(), cpuGl)) {
      // Found out here after all: the driver's worker threads live as long as the display
      // connection, so the window is made again on a fresh one, where OpenGL was never started.
      renderer_.reset();
      window_.reset();
      video_.reset();
      if (!StartVideo(onlyX11, /*afterOurClient=*/true) || !MakeWindow()) return false;
    }
    if (!renderer_) {
      // Its window surface goes straight to the display, not through an OpenGL texture on the CPU.
      const bool asked = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) != nullptr;
      if (!asked) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
      if (!asked) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    if (!renderer_) {
      log_.Error("The game window cannot be drawn in (" + sdl::LastError() +
                 "). Run with --headless to play without a display.");
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // Gamepads: the pads plugged in now arrive as events at the first poll, later ones when plugged.
    pads_ = std::make_unique<sdl::Subsystem>(SDL_INIT_GAMECONTROLLER);
    if (!pads_->ok()) log_.Warning("Gamepads cannot be used (" + pads_->error() + ")");
    wakeEvent_ = SDL_RegisterEvents(1);
    graphics_ = std::make_unique<SdlGraphics>(renderer_.get(), config_.assetsPath, log_);
    audio_ = std::make_unique<SdlAudio>(config_.assetsPath, log_, config_.audio);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    presenter_.SetSoftware((info.flags & SDL_RENDERER_SOFTWARE) != 0);
    const engine::Vec2 size = screenSize();
    log_.Info("Window " + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
              " on " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", renderer " +
              (info.name ? info.name : "?") + (cpuGl.empty() ? "" : " (OpenGL here is " + cpuGl + ", on the CPU)"));
    return true;
  }

  // SDL's video subsystem, on X11 alone when that is the only display there is. A bare X server
  // (Xvfb) resets when its last client leaves and drops connections while it does: right after a
  // connection of ours has closed (the probe's, or the window made again), a refused one is
  // tried again for a moment. Only the last failure is logged.
  bool StartVideo(bool onlyX11, bool afterOurClient) {
    const int attempts = afterOurClient ? kVideoAttempts : 1;
    for (int attempt = 1;; ++attempt) {
      if (onlyX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
      video_ = std::make_unique<sdl::Subsystem>(SDL_INIT_VIDEO);
      if (onlyX11) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      if (video_->ok()) return true;
      if (attempt == attempts) break;
      video_.reset();
      SDL_Delay(50);
    }
    log_.Error(NoDisplayLine(video_->error()));
    video_.reset();
    return false;
  }
  static constexpr int kVideoAttempts = 20;

  bool MakeWindow() {
    window_.reset(SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config_.width, config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window_) {
      // The app's icon, for the window manager's title bar and task switcher.
      const std::string icon = engine::JoinPath(config_.assetsPath, kWindowIcon);
      if (sdl::SurfacePtr picture{IMG_Load(icon.c_str())})
        SDL_SetWindowIcon(window_.get(), picture.get());
      else
        log_.Warning("The window's icon " + icon + " cannot be loaded: " + IMG_GetError());
      return true;
    }
    log_.Error(NoDisplayLine(sdl::LastError()));
    return false;
  }

  enum class OpenGl { kUnknown, kGpu, kCpu };

  // Asks the probe command, a fresh process, which OpenGL there is (the name of an OpenGL on the CPU in
  // glName); kUnknown when there is no command or it could not tell. The probe starts SDL from nothing: a
  // fork of this process would carry the state of its other threads (a lock one of them held) into a child
  // that then starts SDL and a driver.
  OpenGl ProbeOpenGl(bool onlyX11, std::string& glName) {
    if (config_.openGlProbe.empty()) return OpenGl::kUnknown;
    std::vector<std::string> args = config_.openGlProbe;
    args.emplace_back(onlyX11 ? "x11" : "any");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return OpenGl::kUnknown;
    // Its answer on standard output; no input, and what SDL or a driver says on standard error goes nowhere.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // None of the signals the game blocks or ignores for itself: the probe ends on SIGTERM as any program.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      return OpenGl::kUnknown;
    }
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd in{fds[0], POLLIN, 0};
      if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) {
        kill(child, SIGKILL);  // a driver that hangs: found out in place instead
        answer = "?";
        break;
      }
      char chunk[256];
      const ssize_t got = read(fds[0], chunk, sizeof chunk);
      if (got <= 0) break;
      answer.append(chunk, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (answer == "gpu") return OpenGl::kGpu;
    if (answer.rfind("cpu ", 0) != 0 || answer.size() == 4) return OpenGl::kUnknown;
    glName = answer.substr(4);
    return OpenGl::kCpu;
  }

  // Whether an OpenGL renderer's driver rasterises on the CPU; its name in glName.
  static bool DrawsOnTheCpu(SDL_Renderer* renderer, std::string& glName) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
      return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;  // the renderer's context is current
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
      if (gl.find(cpu) != std::string::npos) {
        glName = gl;
        return true;
      }
    return false;
  }

  bool PollEvents(engine::Engine& engine) override {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh) != 0) ow = ww, oh = wh;
    translator_.SetSizes({static_cast<float>(ww), static_cast<float>(wh)},
                         {static_cast<float>(ow), static_cast<float>(oh)});
    EngineEventSink sink(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (LosesPixels(event)) {
        presenter_.Invalidate();  // the next frame is drawn whole, and shown
      }
      translator_.Handle(event, sink);
    }
    return !translator_.quit();
  }

  void Present(const engine::DrawList& list) override {
    if (!shown()) return;
    presenter_.Present(window_.get(), renderer_.get(), list, *graphics_, log_);
  }

  bool Screenshot(const engine::DrawList& list, const std::string& pngPath) override {
    return presenter_.Screenshot(renderer_.get(), list, *graphics_, log_, pngPath);
  }

  // Events after which the window's pixels may be gone or stale.
  static bool LosesPixels(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        return true;
      default:
        return false;
    }
  }

  void WaitForEvent(double seconds) override {
    const int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);  // leaves the event queued for PollEvents
  }

  void Wake() override {
    if (wakeEvent_ == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
  }

  engine::Vec2 screenSize() const override {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0)
      SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  engine::Vec2 ToOutput(engine::Vec2 screenPixel) const override {
    const engine::Vec2 drawn = screenSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w <= 0 || h <= 0 || drawn.x <= 0 || drawn.y <= 0) return screenPixel;
    return {screenPixel.x * static_cast<float>(w) / drawn.x, screenPixel.y * static_cast<float>(h) / drawn.y};
  }

  bool shown() const override {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
  }
  engine::Graphics& graphics() override { return *graphics_; }
  engine::AudioDevice& audio() override { return *audio_; }
  bool headless() const override { return false; }
  void SetTitle(const std::string& title) override {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
  }
  std::string title() const override { return window_ ? SDL_GetWindowTitle(window_.get()) : ""; }

 private:
  PlatformConfig config_;
  engine::Log& log_;
  std::unique_ptr<sdl::Subsystem> video_;
  sdl::WindowPtr window_;
  sdl::RendererPtr renderer_;
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<SdlAudio> audio_;
  WindowPresenter presenter_;
  Uint32 wakeEvent_ = static_cast<Uint32>(-1);  // an event of our own that only ends a wait
  std::unique_ptr<sdl::Subsystem> pads_;         // before the translator, which holds the open pads
  SdlEventTranslator translator_;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const PlatformConfig& config, engine::Log& log) {
  if (config.width <= 0 || config.height <= 0 || config.width > 16384 || config.height > 16384) {
    log.Error("The window size " + std::to_string(config.width) + "x" + std::to_string(config.height) +
              " is not possible");
    return nullptr;
  }
  auto platform = std::make_unique<WindowPlatform>(config, log);
  if (!platform->Open()) return nullptr;
  return platform;
}

int RunOpenGlProbe(const std::string& video) {
  std::string answer = "?";
  if (video == "x11") SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN))
      if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        std::string name;
        answer = WindowPlatform::DrawsOnTheCpu(renderer, name) ? "cpu " + name : "gpu";
      }
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, answer.data(), answer.size());
  // Ended at once: the driver's teardown is of no use, and a driver that hangs in it must not hold the game.
  _exit(0);
}

}  // namespace platform
