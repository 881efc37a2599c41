#include "app/script_driver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "platform/stand_in_ads.h"

namespace app {

namespace {

constexpr int kOk = 0, kCheckFailed = 1, kBadScript = 2;

// White space, one and the same wherever a line is trimmed or cut into words (a form feed or vertical tab too).
constexpr const char* kSpace = " \t\n\v\f\r";

bool IsSpace(char c) { return c != '\0' && std::strchr(kSpace, c) != nullptr; }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(kSpace);
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(kSpace);
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = text.find_first_not_of(kSpace); at != std::string::npos; at = text.find_first_not_of(kSpace, at)) {
    const size_t end = std::min(text.find_first_of(kSpace, at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Strips a comment: '#' at the start of a word begins it.
std::string StripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

bool ParseInt(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return *end == '\0' && errno != ERANGE;
}

bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// The frames that play S seconds of game time, at steps of step seconds: false for a time that is negative
// or has more frames than can be counted.
bool FramesOf(double seconds, double step, long& frames) {
  if (!(seconds >= 0)) return false;
  const double count = std::ceil(seconds / step - 1e-6);
  if (!(count < static_cast<double>(std::numeric_limits<long>::max()))) return false;
  frames = std::max(0L, static_cast<long>(count));
  return true;
}

// The longest time FramesOf takes, for the syntax error's usage: three digits, rounded down.
std::string MostSeconds(double step) {
  const double most = static_cast<double>(std::numeric_limits<long>::max()) * step;
  const double unit = std::pow(10.0, std::floor(std::log10(most)) - 2);
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", std::floor(most / unit) * unit);
  return text;
}

engine::Button* ButtonOf(const engine::Object& o) { return o.GetComponent<engine::Button>(); }

// Empty when the tap was taken; else why nothing happened. The target is looked at as the tap lands, and only
// when it was there to take it.
std::string WhyTapDidNothing(const engine::Object* target, engine::TapResult result) {
  switch (result) {
    case engine::TapResult::Covered:
      return "it is covered by " + target->scene().lastTapCover() + ", which took the tap";
    case engine::TapResult::Handled:
      return "";
    case engine::TapResult::Inactive:
      return "it is inactive";
    case engine::TapResult::TakenByOpenList:
      // A list closes itself on a tap beside it; a screen that covers everything (the game services') stays.
      if (const engine::Component* open = target->scene().modal())
        return "it is covered by " + open->object().Path() + ", which took the tap";
      return "an open drop-down list took the tap";
    case engine::TapResult::NotTaken:
      break;
  }
  const engine::Button* b = ButtonOf(*target);
  if (b && !b->interactable) return "it is not interactable";
  if (b && !b->isActiveAndEnabled()) return "its button is switched off";
  return "nothing on it takes taps";
}

// The object's rectangle on the scene's screen (game pixels, y down): the bounds of its four corners, so a
// turned object gives the box around it.
engine::Rect ScreenRect(const engine::Object& o) {
  const engine::Affine2D worldToPixel{1, 0, 0, -1, 0, o.scene().screenSize.y};
  const engine::Affine2D toPixel = worldToPixel * o.LocalToWorld();
  const engine::Rect r = o.LocalRect();
  const engine::Vec2 corners[4] = {toPixel.Apply({r.x, r.y}), toPixel.Apply({r.x + r.w, r.y}),
                                   toPixel.Apply({r.x + r.w, r.y + r.h}), toPixel.Apply({r.x, r.y + r.h})};
  engine::Vec2 lo = corners[0], hi = corners[0];
  for (const engine::Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A coordinate for the where line: at most two decimals, without trailing zeros ("120", "40.5").
std::string Coordinate(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

const std::string* TextOf(const engine::Object& o) {
  for (auto& c : o.components())
    if (const std::string* t = c->shownText()) return t;
  return nullptr;
}

}  // namespace

std::string ScriptDriver::DescribeObject(const engine::Object& o) {
  std::string line = o.Path();
  for (char& ch : line)
    if (ch == ' ') ch = '_';
  line += o.activeInHierarchy() ? " active" : " inactive";
  line += " [";
  for (size_t i = 0; i < o.components().size(); ++i) {
    if (i) line += ',';
    line += o.components()[i]->TypeName();
  }
  line += ']';
  if (auto* b = ButtonOf(o)) line += b->interactable ? " interactable" : " not-interactable";
  if (const std::string* t = TextOf(o)) {
    std::string shown = *t;
    for (size_t p = 0; (p = shown.find('\n', p)) != std::string::npos;) shown.replace(p, 1, "\\n");
    line += " \"" + shown + "\"";
  }
  return line;
}

void ScriptDriver::FocusOrder() {
  const engine::KeyFocus& focus = host_.engine().scene().focus();
  const engine::Object* focused = focus.focused();
  const std::vector<engine::FocusTarget> targets = focus.Targets();
  out_ << "focus order: " << targets.size() << " controls\n";
  for (const engine::FocusTarget& t : targets) {
    std::string path = t.object->Path();
    for (char& ch : path)
      if (ch == ' ') ch = '_';
    out_ << (t.object == focused ? "* " : "  ") << path << " \"" << t.name << "\"\n";
  }
}

void ScriptDriver::Tree() {
  std::vector<const engine::Object*> stack;
  const auto& roots = host_.engine().scene().roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const engine::Object* o = stack.back();
    stack.pop_back();
    if (o->destroyPending()) continue;
    out_ << DescribeObject(*o) << '\n';
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
}

engine::Object* ScriptDriver::Resolve(const std::string& name, int lineNumber, int& status) {
  const auto found = host_.engine().scene().FindAll(name);
  if (found.size() == 1) return found.front();
  out_ << "line " << lineNumber << ": " << name
       << (found.empty() ? " names no object" : " names " + std::to_string(found.size()) + " objects") << '\n';
  status = kBadScript;
  return nullptr;
}

namespace {

class StreamSource final : public ScriptSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  Read Next(std::string& line) override {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    bool any = false;
    for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
      any = true;
      if (c == '\n') return Read::Line;
      if (line.size() == kMaxLineBytes) return Read::TooLong;
      line.push_back(static_cast<char>(c));
    }
    return any ? Read::Line : Read::End;
  }

 private:
  std::istream& in_;
};

}  // namespace

int ScriptDriver::Where(const std::string& name, int n) {
  int status = kOk;
  const engine::Object* o = Resolve(name, n, status);
  if (!o) return status;
  if (!o->activeInHierarchy()) {
    out_ << "line " << n << ": where " << name << ": it is inactive, not on screen\n";
    return kOk;
  }
  const engine::Rect r = ScreenRect(*o);
  // Both corners through the platform's mapping (a scale and an offset), so the box stays a box.
  const engine::Vec2 a = host_.ToOutput({r.x, r.y}), b = host_.ToOutput({r.x + r.w, r.y + r.h});
  out_ << Coordinate(std::min(a.x, b.x)) << ' ' << Coordinate(std::min(a.y, b.y)) << ' '
       << Coordinate(std::abs(b.x - a.x)) << ' ' << Coordinate(std::abs(b.y - a.y)) << '\n';
  return kOk;
}

int ScriptDriver::Wait(const std::string& name, const std::string& state, double seconds, int n) {
  int status = kOk;
  if (!Resolve(name, n, status)) return status;
  engine::Engine& e = host_.engine();
  // The object is looked up again every frame: a scene load in between replaces it.
  auto found = [&]() -> std::string {
    const auto all = e.scene().FindAll(name);
    if (all.size() != 1) return all.empty() ? "it names no object" : "it names " + std::to_string(all.size()) + " objects";
    const engine::Object& o = *all.front();
    if (state != "interactable") return o.activeInHierarchy() ? "active" : "inactive";
    const engine::Button* b = ButtonOf(o);
    if (!b) return "no button";
    if (!o.activeInHierarchy()) return "inactive";
    return b->interactable && b->isActiveAndEnabled() ? "interactable" : "not-interactable";
  };
  long frames = 0;
  FramesOf(seconds, host_.frameStep(), frames);  // a time out of its range is refused before
  std::string now = found();
  for (long i = 0; now != state && i < frames && !e.quitRequested(); ++i) {
    host_.AdvanceFrame();
    now = found();
  }
  if (now == state) return kOk;
  out_ << "line " << n << ": wait " << name << ' ' << state << " failed after " << Coordinate(static_cast<float>(seconds))
       << " s: found " << now << '\n';
  return kCheckFailed;
}

int ScriptDriver::Run(std::istream& script) {
  StreamSource source(script);
  return Run(source);
}

int ScriptDriver::Run(ScriptSource& script) {
  std::string line;
  int lineNumber = 0;
  while (!quitting()) {
    const ScriptSource::Read read = script.Next(line);
    if (read == ScriptSource::Read::End) break;
    ++lineNumber;
    if (read == ScriptSource::Read::TooLong) {
      out_ << "line " << lineNumber << " is longer than " << ScriptSource::kMaxLineBytes << " bytes\n";
      return kBadScript;
    }
    const int status = RunLine(line, lineNumber);
    if (status != kOk) return status;
  }
  return kOk;
}

int ScriptDriver::RunLine(const std::string& line, int lineNumber) {
  const std::string text = Trim(StripComment(line));
  const std::vector<std::string> words = Words(text);
  if (words.empty()) return kOk;  // a blank line, whatever its white space
  return Execute(words, text, lineNumber);
}

bool ScriptDriver::quitting() const { return quit_ || host_.engine().quitRequested(); }

int ScriptDriver::Execute(const std::vector<std::string>& w, const std::string& text, int n) {
  engine::Engine& e = host_.engine();
  const std::string& cmd = w[0];
  auto syntax = [&](const std::string& usage) {
    out_ << "line " << n << ": syntax error in \"" << text << "\"; expected " << usage << '\n';
    return kBadScript;
  };
  auto advance = [&](long frames) {
    for (long i = 0; i < frames && !e.quitRequested(); ++i) host_.AdvanceFrame();
  };
  int status = kOk;

  if (cmd == "frames") {
    long count = 0;
    if (w.size() != 2 || !ParseInt(w[1], count) || count < 0) return syntax("frames N");
    advance(count);
  } else if (cmd == "seconds") {
    double s = 0;
    long frames = 0;
    if (w.size() != 2 || !ParseFloat(w[1], s) || !FramesOf(s, host_.frameStep(), frames))
      return syntax("seconds S (from 0 to " + MostSeconds(host_.frameStep()) + ")");
    advance(frames);
  } else if (cmd == "settle") {
    if (w.size() != 1) return syntax("settle");
    // Frames until every web request has answered its routine; the answers come from other threads.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (e.web().inFlight() > 0 && !e.quitRequested()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        out_ << "line " << n << ": settle gave up after 10 s with " << e.web().inFlight()
             << " web requests in flight\n";
        break;
      }
      host_.AdvanceFrame();
      if (e.web().inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  } else if (cmd == "tap") {
    if (w.size() != 2) return syntax("tap NAME");
    engine::Object* o = Resolve(w[1], n, status);
    if (!o) return status;
    // Through the engine's tap phase, as a tap in the window: the frame it lands in is played.
    auto why = std::make_shared<std::string>("the game is quitting");
    e.QueueTapOn(*o, [o, why](engine::TapResult result) { *why = WhyTapDidNothing(o, result); });
    advance(1);
    if (!why->empty()) out_ << "line " << n << ": tap " << w[1] << " did nothing: " << *why << '\n';
  } else if (cmd == "choose") {
    long index = 0;
    if (w.size() != 3 || !ParseInt(w[2], index)) return syntax("choose NAME INDEX");
    engine::Object* o = Resolve(w[1], n, status);
    if (!o) return status;
    bool chosen = false;
    if (o->activeInHierarchy())
      for (size_t i = 0; i < o->components().size() && !chosen; ++i)
        chosen = o->components()[i]->isActiveAndEnabled() && o->components()[i]->ChooseOption(static_cast<int>(index));
    if (!chosen) out_ << "line " << n << ": choose " << w[1] << ' ' << index << " did nothing\n";
  } else if (cmd == "slide") {
    double v = 0;
    if (w.size() != 3 || !ParseFloat(w[2], v)) return syntax("slide NAME VALUE");
    engine::Object* o = Resolve(w[1], n, status);
    if (!o) return status;
    auto* s = o->GetComponent<engine::Slider>();
    if (!s || !o->activeInHierarchy() || !s->interactable)
      out_ << "line " << n << ": slide " << w[1] << " did nothing\n";
    else
      s->SetValue(static_cast<float>(v));
  } else if (cmd == "back") {
    if (w.size() != 1) return syntax("back");
    e.input().PressKey(engine::Key::Escape);
  } else if (cmd == "key") {
    const auto key = w.size() == 2 ? engine::KeyNamed(w[1]) : std::nullopt;
    if (!key) return syntax("key escape|tab|shift+tab|up|down|left|right|enter|space|1..6");
    e.input().PressKey(*key);
  } else if (cmd == "announcements") {
    if (w.size() != 1) return syntax("announcements");
    for (const std::string& said : e.announcements().Take()) out_ << "said: " << said << '\n';
  } else if (cmd == "focus-order") {
    if (w.size() != 1) return syntax("focus-order");
    FocusOrder();
  } else if (cmd == "focus") {
    if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return syntax("focus lost|gained");
    e.Focus(w[1] == "gained");
  } else if (cmd == "pause" || cmd == "resume") {
    if (w.size() != 1) return syntax(cmd);
    e.Pause(cmd == "pause");
  } else if (cmd == "quit") {
    if (w.size() != 1) return syntax("quit");
    e.Quit();
    quit_ = true;
  } else if (cmd == "network") {
    if (w.size() != 2 || (w[1] != "off" && w[1] != "on")) return syntax("network off|on");
    e.network().Force(w[1] == "on");
  } else if (cmd == "adverts") {
    const bool fail = w.size() == 2 && (w[1] == "fail-load" || w[1] == "fail-show");
    const bool fill = w.size() == 3 && (w[1] == "fill" || w[1] == "no-fill");
    if (!fail && !fill) return syntax("adverts fail-load|fail-show, or adverts fill|no-fill FORMAT");
    platform::StandInAds* sdk = host_.standInAds();
    if (!sdk) {
      out_ << "line " << n << ": adverts did nothing: there is no advertising SDK stand-in\n";
    } else if (w[1] == "fail-load") {
      sdk->FailNextLoad();
    } else if (w[1] == "fail-show") {
      sdk->FailNextShow();
    } else if (!sdk->SetFill(w[2], w[1] == "fill")) {
      out_ << "line " << n << ": no advert format \"" << w[2] << "\" (rewarded, interstitial, banner)\n";
      return kBadScript;
    }
  } else if (cmd == "expect") {
    static const char* kStates[] = {"active", "inactive", "interactable", "not-interactable"};
    if (w.size() != 3 || std::find(std::begin(kStates), std::end(kStates), w[2]) == std::end(kStates))
      return syntax("expect NAME active|inactive|interactable|not-interactable");
    engine::Object* o = Resolve(w[1], n, status);
    if (!o) return status;
    std::string found;
    if (w[2] == "active" || w[2] == "inactive") {
      found = o->activeInHierarchy() ? "active" : "inactive";
    } else if (engine::Button* b = ButtonOf(*o)) {
      found = b->interactable ? "interactable" : "not-interactable";
    } else {
      found = "no button";
    }
    if (found != w[2]) {
      out_ << "line " << n << ": expect " << w[1] << ' ' << w[2] << " failed: found " << found << '\n';
      return kCheckFailed;
    }
  } else if (cmd == "expect-text") {
    if (w.size() < 2) return syntax("expect-text NAME TEXT");
    // TEXT is the rest of the line after NAME, as written.
    const size_t at = text.find(w[1], text.find("expect-text") + 11);
    const std::string want = Trim(text.substr(at + w[1].size()));
    engine::Object* o = Resolve(w[1], n, status);
    if (!o) return status;
    const std::string* shown = TextOf(*o);
    if (!shown || *shown != want) {
      out_ << "line " << n << ": expect-text " << w[1] << " failed: found "
           << (shown ? "\"" + *shown + "\"" : std::string("no label")) << '\n';
      return kCheckFailed;
    }
  } else if (cmd == "expect-title") {
    const size_t at = text.find("expect-title") + 12;
    const std::string want = Trim(text.substr(at));
    const std::string title = host_.WindowTitle();
    if (title != want) {
      out_ << "line " << n << ": expect-title failed: found \"" << title << "\"\n";
      return kCheckFailed;
    }
  } else if (cmd == "where") {
    if (w.size() != 2) return syntax("where NAME");
    if (const int s = Where(w[1], n); s != kOk) return s;
  } else if (cmd == "wait") {
    double seconds = 10;
    const bool state = w.size() >= 3 && (w[2] == "active" || w[2] == "inactive" || w[2] == "interactable");
    long frames = 0;
    if (!state || w.size() > 4 || (w.size() == 4 && (!ParseFloat(w[3], seconds) || !FramesOf(seconds, host_.frameStep(), frames))))
      return syntax("wait NAME active|inactive|interactable [SECONDS] (SECONDS from 0 to " +
                    MostSeconds(host_.frameStep()) + ")");
    if (const int s = Wait(w[1], w[2], seconds, n); s != kOk) return s;
  } else if (cmd == "tree") {
    if (w.size() != 1) return syntax("tree");
    Tree();
  } else if (cmd == "dump") {
    if (w.size() != 2 || w[1] != "records") return syntax("dump records");
    for (const std::string& line : host_.DumpRecords()) out_ << line << '\n';
  } else if (cmd == "screenshot") {
    if (w.size() != 2) return syntax("screenshot FILE");
    if (!host_.Screenshot(w[1])) out_ << "line " << n << ": screenshot " << w[1] << " could not be written\n";
  } else {
    out_ << "line " << n << ": unknown command \"" << cmd << "\"\n";
    return kBadScript;
  }
  out_.flush();
  return kOk;
}

}  // namespace app
