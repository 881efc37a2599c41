// The scripted driver: plays the game from a script of commands, one a line,
// as a UI test-automation tool plays an engine game. '#' starts a comment.
//
// The commands are a table in script_driver.cpp (name, usage, handler): Usage() lists them, the script's
// `help` prints that, and a syntax error names the usage of its command. Among them: frames, seconds and
// settle advance the game; tap, choose, slide, back and key play it as a player would (a tap lands in the
// next frame's tap phase, which is played); expect, expect-text, expect-title and wait check it (wait plays
// frames until its check holds, at most SECONDS of game time, 10 by default); where, tree, focus-order,
// announcements, dump records and screenshot tell what it shows. "interactable" means, for expect and wait
// alike: shown, and its button takes taps.
//
// NAME is a scene object's name, or names joined by '/', each naming an
// ancestor of the next; it must name exactly one object. Run returns 0, 1 for
// the first failed check, or 2 for a syntax error, a bad NAME or a line longer
// than kMaxLineBytes (no line is held longer than that, whatever the script
// is: a device that never ends a line costs no more).
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace platform {
class StandInAds;
}

namespace app {

class DriverHost {
 public:
  virtual ~DriverHost() = default;
  virtual engine::Engine& engine() = 0;
  // One frame of the fixed step, events and drawing included.
  virtual void AdvanceFrame() = 0;
  virtual float frameStep() const = 0;
  virtual bool Screenshot(const std::string& pngPath) = 0;
  virtual std::vector<std::string> DumpRecords() = 0;
  // The window's title (empty headless).
  virtual std::string WindowTitle() { return {}; }
  // The advertising SDK's stand-in (nullptr: none).
  virtual platform::StandInAds* standInAds() { return nullptr; }
  // Where a game pixel (the scene's screen, y down) shows in the platform's output coordinates: the
  // window's pixels on the desktop, the page's in a browser.
  virtual engine::Vec2 ToOutput(engine::Vec2 gamePixel) { return gamePixel; }
  // A box of game pixels in output coordinates: both corners through ToOutput (a scale and an offset), so
  // the box stays a box.
  engine::Rect ToOutputBox(const engine::Rect& gameBox);
};

// Where the script's lines come from, one at a time.
class ScriptSource {
 public:
  static constexpr size_t kMaxLineBytes = 64u << 10;
  enum class Read { Line, End, TooLong };
  virtual ~ScriptSource() = default;
  // The next line without its end; TooLong once it passes kMaxLineBytes (the
  // rest of it is not read); End at the end of the script (or when the wait
  // for it was ended).
  virtual Read Next(std::string& line) = 0;
};

class ScriptDriver {
 public:
  ScriptDriver(DriverHost& host, std::ostream& out) : host_(host), out_(out) {}
  int Run(std::istream& script);
  int Run(ScriptSource& script);
  // One line of a script (as Run plays each; line numbers start at 1): 0, 1 or 2 as Run. After a quit
  // (or once the game is quitting) quitting() holds and the rest of a script is not played.
  int RunLine(const std::string& line, int lineNumber);
  bool quitting() const;
  // One line of the tree dump for an object.
  static std::string DescribeObject(const engine::Object& object);
  // Every command's usage, one a line.
  static std::string Usage();

 private:
  struct Line;
  struct Commands;
  friend struct Commands;
  int Execute(const std::vector<std::string>& words, const std::string& rest, int lineNumber);
  engine::Object* Resolve(const std::string& name, int lineNumber, int& status);
  void Tree();
  // The controls the focus keys reach now, in their order, the focused one marked with "*".
  void FocusOrder();
  int Where(const std::string& name, int lineNumber);
  int Wait(const std::string& name, const std::string& state, double seconds, int lineNumber);

  DriverHost& host_;
  std::ostream& out_;
  bool quit_ = false;
};

}  // namespace app
