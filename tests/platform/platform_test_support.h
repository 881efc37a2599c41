// Helpers for the platform tests: a temporary folder, a log that keeps its
// lines, PNG files read back as RGBA pixels, and running a body in a forked
// child (SDL's video state is process-wide, so tests that change the display
// environment run there).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/log.h"

namespace cqplatformtest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cq-platform-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

// A log whose lines are kept (and not printed).
struct CapturedLog {
  engine::Log log;
  std::vector<LogLine> lines;
  CapturedLog() {
    log.SetStderr(false);
    log.SetCapture([this](engine::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  int Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines) n += l.level == level;
    return n;
  }
  bool Any(engine::LogLevel level, const std::string& part) const {
    for (const auto& l : lines)
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += std::string("[") + engine::Log::LevelName(l.level) + "] " + l.text + "\n";
    return s;
  }
};

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A PNG file read back with SDL_image, as RGBA pixels.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  Rgba At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

inline bool Close(const Rgba& c, int r, int g, int b, int tolerance = 3) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Appends an axis-aligned quad (pixels, y down) with uv0 at its top-left corner and uv1 at its bottom-right.
inline void AddQuad(engine::DrawList& list, float x0, float y0, float x1, float y1, engine::Color color,
                    engine::TextureId texture = 0, int clip = -1, engine::Vec2 uv0 = {0, 0},
                    engine::Vec2 uv1 = {1, 1}) {
  const engine::Vertex v[4] = {{{x0, y0}, color, {uv0.x, uv0.y}},
                               {{x1, y0}, color, {uv1.x, uv0.y}},
                               {{x1, y1}, color, {uv1.x, uv1.y}},
                               {{x0, y1}, color, {uv0.x, uv1.y}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(texture, clip, v, 4, kIdx, 6);
}

// Runs body in a forked child; its return value is the child's exit status
// (0: passed). Returns the status, or 128 + signal when the child was killed.
inline int RunInChild(const std::function<int()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    int status = 99;
    try {
      status = body();
    } catch (...) {
      status = 98;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
  }
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// For bodies run in a child: report and return a failure code.
#define CQ_CHILD_CHECK(cond, code)                                                   \
  do {                                                                               \
    if (!(cond)) {                                                                   \
      std::fprintf(stderr, "child check failed (%d): %s at %s:%d\n", (code), #cond, \
                   __FILE__, __LINE__);                                              \
      return (code);                                                                 \
    }                                                                                \
  } while (0)

}  // namespace cqplatformtest
