/*
 * Plays a text script against the running game and writes what it finds to an output stream. Run
 * reads numbered lines from a source, RunLine strips comments and cuts each into words, and
 * Execute looks up the first word in the command table and calls its handler. Handlers act through
 * the host, which plays frames, and share one status code: the first that is not kOk ends the run
 * and becomes its result. Commands such as tap, choose or slide that have no effect only report it
 * and let the script go on, while failed expectations and malformed lines stop it.
 */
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
#include "engine/scene_walk.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "platform/stand_in_ads.h"

namespace app {

namespace {

// These values pass unchanged from a handler through Execute and RunLine to the caller of Run, so
// changing a number changes the result callers see.
constexpr int kOk = 0, kCheckFailed = 1, kBadScript = 2;

// White space, one and the same wherever a line is trimmed or cut into words (a form feed or vertical tab too).
constexpr const char* kSpace = " \t\n\v\f\r";

// The test for '\0' is needed because strchr also finds the terminator of kSpace, which would make
// a NUL byte count as white space.
bool IsSpace(char c) { return c != '\0' && std::strchr(kSpace, c) != nullptr; }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(kSpace);
  // With nothing but white space there is no first character to cut from, and npos as a start
  // would make substr throw.
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(kSpace);
  return s.substr(a, b - a + 1);
}

// Cuts at runs of white space, so there are no empty words: "tap  Button_Next" gives "tap" and
// "Button_Next", and a blank text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = text.find_first_not_of(kSpace); at != std::string::npos; at = text.find_first_not_of(kSpace, at)) {
    // The last word has no white space after it, so find_first_of returns npos; min turns that
    // into the length of the text.
    const size_t end = std::min(text.find_first_of(kSpace, at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Strips a comment: '#' at the start of a word begins it.
std::string StripComment(const std::string& line) {
  // A '#' inside a word is kept: "tap Item#2 # second" becomes "tap Item#2 ", and Trim later
  // removes the space left at the end.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

// Takes a whole decimal number or nothing: "12" passes, while "12x" fails because parsing stops at
// the x. The out value is written on failure too, so use it only after true.
bool ParseInt(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would make a
  // good number fail.
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return *end == '\0' && errno != ERANGE;
}

bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The finite check refuses "inf" and "nan", which strtod accepts, and a number too large for a
  // double, which it returns as infinity.
  return *end == '\0' && std::isfinite(out);
}

// The frames that play S seconds of game time, at steps of step seconds: false for a time that is negative
// or has more frames than can be counted.
bool FramesOf(double seconds, double step, long& frames) {
  // Written as a negation so that NaN, for which every comparison is false, is refused along with
  // negative times. The frames value stays untouched whenever this function returns false.
  if (!(seconds >= 0)) return false;
  // Part of a frame counts as a whole one, but the small allowance absorbs rounding in the
  // division: a quotient of 60.0000000001 gives 60 frames rather than 61, while 60.5 gives 61.
  const double count = std::ceil(seconds / step - 1e-6);
  // Converting the largest long to double can round it up, to 2^63 where long has 64 bits. The
  // strict comparison therefore keeps the cast on the next line within range.
  if (!(count < static_cast<double>(std::numeric_limits<long>::max()))) return false;
  frames = std::max(0L, static_cast<long>(count));
  return true;
}

// The longest time FramesOf takes, for the syntax error's usage: three digits, rounded down.
std::string MostSeconds(double step) {
  const double most = static_cast<double>(std::numeric_limits<long>::max()) * step;
  // The unit is the place of the third digit. For most = 1.537e17 the logarithm's floor is 17, so
  // the unit is 1e15; the floor of 153.7 is 153, and the text reads 1.53e+17. Rounding down keeps
  // the named limit within what FramesOf takes.
  const double unit = std::pow(10.0, std::floor(std::log10(most)) - 2);
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", std::floor(most / unit) * unit);
  return text;
}

engine::Button* ButtonOf(const engine::Object& o) { return o.GetComponent<engine::Button>(); }

// What an object is, in the words of expect and wait: "active" or "inactive" when asked about activity; about
// taps, "interactable" only while it is shown and its button takes them ("inactive" while it is hidden,
// "not-interactable" while its button is greyed or switched off, "no button" without one).
std::string StateOf(const engine::Object& o, const std::string& asked) {
  // The asked word chooses the question, not the answer. A hidden button yields "inactive" either
  // way, but an object without a button yields "no button" to a question about taps, even while it
  // is hidden.
  if (asked == "active" || asked == "inactive") return o.activeInHierarchy() ? "active" : "inactive";
  const engine::Button* b = ButtonOf(o);
  if (!b) return "no button";
  if (!o.activeInHierarchy()) return "inactive";
  return b->interactable && b->isActiveAndEnabled() ? "interactable" : "not-interactable";
}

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
    case engine::TapResult::Unreachable:
      // Unreachable covers two cases, told apart by whether the scene recorded a cover: an empty
      // name means nothing clipped the target, so it lies outside the screen.
      if (target->scene().lastTapCover().empty()) return "it is off the screen";
      return "it is clipped off by " + target->scene().lastTapCover() + " (scroll it into view first)";
    case engine::TapResult::TakenByOpenList:
      // A list closes itself on a tap beside it; a screen that covers everything (the game services') stays.
      if (const engine::Component* open = target->scene().modal())
        return "it is covered by " + open->object().Path() + ", which took the tap";
      return "an open drop-down list took the tap";
    case engine::TapResult::NotTaken:
      break;
  }
  // Only NotTaken gets here, since the other cases return. The button's own state is named first,
  // and the general answer is left for an object with no button or one whose button is in order.
  const engine::Button* b = ButtonOf(*target);
  if (b && !b->interactable) return "it is not interactable";
  if (b && !b->isActiveAndEnabled()) return "its button is switched off";
  return "nothing on it takes taps";
}

// A coordinate for the where line: at most two decimals, without trailing zeros ("120", "40.5").
std::string Coordinate(float v) {
  // Two fixed decimals guarantee a point in the text, which stops the stripping of zeros: "120.00"
  // becomes "120." and then "120", with the zero before the point kept.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative value such as -0.001 prints as "-0.00" and is stripped to "-0", which is shown
  // as plain zero.
  return s == "-0" ? "0" : s;
}

// Takes the first component, in the object's own order, that has a text to show. Null means there
// is no label at all, which callers keep apart from an empty label.
const std::string* TextOf(const engine::Object& o) {
  for (auto& c : o.components())
    if (const std::string* t = c->shownText()) return t;
  return nullptr;
}

}  // namespace

// Builds the one line that Tree prints for an object. Spaces in the path become underscores so
// that the path reads as a single word, and line breaks in the label are escaped so that the
// object keeps to one line.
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
    // The search resumes at the backslash just written, which is not a line break, so the loop
    // moves on to the next real one and ends when none is left.
    for (size_t p = 0; (p = shown.find('\n', p)) != std::string::npos;) shown.replace(p, 1, "\\n");
    line += " \"" + shown + "\"";
  }
  return line;
}

// Lists the controls in the order KeyFocus gives its targets, with a star before the one that has
// the focus; if none of them has it, no line is starred.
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

// Walks the scene depth first with its own stack instead of recursion. Roots and children are
// pushed in reverse, so the first one is popped first and each parent prints before its children,
// in scene order.
void ScriptDriver::Tree() {
  std::vector<const engine::Object*> stack;
  const auto& roots = host_.engine().scene().roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const engine::Object* o = stack.back();
    stack.pop_back();
    // Skipping here also leaves out everything below the object, because its children are never
    // pushed.
    if (o->destroyPending()) continue;
    out_ << DescribeObject(*o) << '\n';
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
}

// A name must fit exactly one object; none or several is a bad script, not a failed check. The
// status is written only on failure, so callers set it to kOk beforehand and return it when they
// get null.
engine::Object* ScriptDriver::Resolve(const std::string& name, int lineNumber, int& status) {
  const auto found = host_.engine().scene().FindAll(name);
  if (found.size() == 1) return found.front();
  out_ << "line " << lineNumber << ": " << name
       << (found.empty() ? " names no object" : " names " + std::to_string(found.size()) + " objects") << '\n';
  status = kBadScript;
  return nullptr;
}

namespace {

// Reads bytes straight from the stream's buffer, so a line is bounded while it is being read
// instead of after it has been stored whole. The stream is borrowed and must outlive the source.
class StreamSource final : public ScriptSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  Read Next(std::string& line) override {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    bool any = false;
    for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
      any = true;
      // The line break is tested before the length, so a line of exactly kMaxLineBytes bytes is
      // still accepted. One byte more gives TooLong with the rest of that line unread, and Run
      // stops there.
      if (c == '\n') return Read::Line;
      if (line.size() == kMaxLineBytes) return Read::TooLong;
      line.push_back(static_cast<char>(c));
    }
    // A last line without a line break still counts as a line; End comes only when not a single
    // byte was left.
    return any ? Read::Line : Read::End;
  }

 private:
  std::istream& in_;
};

}  // namespace

// Maps two opposite corners and sorts them, so the size stays positive when the mapping flips an
// axis: corners at (10, 90) and (50, 20) give x 10, y 20, width 40, height 70.
engine::Rect DriverHost::ToOutputBox(const engine::Rect& box) {
  const engine::Vec2 a = ToOutput({box.x, box.y}), b = ToOutput({box.x + box.w, box.y + box.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

int ScriptDriver::Where(const std::string& name, int n) {
  int status = kOk;
  const engine::Object* o = Resolve(name, n, status);
  if (!o) return status;
  // A hidden object has no place to print, but asking for it is not an error, so the script
  // continues.
  if (!o->activeInHierarchy()) {
    out_ << "line " << n << ": where " << name << ": it is inactive, not on screen\n";
    return kOk;
  }
  const engine::Rect r = host_.ToOutputBox(engine::ScreenBox(*o));
  out_ << Coordinate(r.x) << ' ' << Coordinate(r.y) << ' ' << Coordinate(r.w) << ' ' << Coordinate(r.h) << '\n';
  return kOk;
}

int ScriptDriver::Wait(const std::string& name, const std::string& state, double seconds, int n) {
  int status = kOk;
  // A name that fits no single object at the start is a bad script. Once the wait has begun, the
  // same condition is only a state that does not match yet, and the wait goes on.
  if (!Resolve(name, n, status)) return status;
  engine::Engine& e = host_.engine();
  // The object is looked up again every frame: a scene load in between replaces it.
  auto found = [&]() -> std::string {
    const auto all = e.scene().FindAll(name);
    if (all.size() != 1) return all.empty() ? "it names no object" : "it names " + std::to_string(all.size()) + " objects";
    return StateOf(*all.front(), state);
  };
  long frames = 0;
  FramesOf(seconds, host_.frameStep(), frames);  // a time out of its range is refused before
  // The state is looked at before any frame is played, so a wait of 0 seconds is a plain check and
  // a state already reached costs no frame.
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
  // Checked before each read, so lines after a quit are neither read nor judged, and the run ends
  // with kOk.
  while (!quitting()) {
    const ScriptSource::Read read = script.Next(line);
    if (read == ScriptSource::Read::End) break;
    // Blank lines and comment lines count too, so the numbers in messages match the lines of the
    // script.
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

// The driver's own flag covers the quit command; the engine's covers a quit that comes from within
// the game.
bool ScriptDriver::quitting() const { return quit_ || host_.engine().quitRequested(); }

// One line being played: its words, its text as written (comment and outer white space gone) and its number.
struct ScriptDriver::Line {
  // Words and text are references into the caller's strings, so a Line is valid only while its
  // handler runs; a handler must not store it or capture it for a later frame.
  const std::vector<std::string>& w;
  const std::string& text;
  int n;
  const char* usage;  // its command's
};

// The commands, one entry each: the name, the usage a syntax error names, and what it does. A handler
// returns 0, 1 for a failed check or 2 for a bad line, as RunLine does.
struct ScriptDriver::Commands {
  using Handler = int (*)(ScriptDriver&, const Line&);
  struct Entry {
    const char* name;
    const char* usage;
    Handler run;
  };
  static const std::vector<Entry>& Table();

  static int Syntax(ScriptDriver& d, const Line& l, const std::string& more = "") {
    d.out_ << "line " << l.n << ": syntax error in \"" << l.text << "\"; expected " << l.usage << more << '\n';
    return kBadScript;
  }
  // Looks for a quit before each frame, so a long advance ends as soon as the game asks to stop,
  // and none is played if it already has.
  static void Advance(ScriptDriver& d, long frames) {
    for (long i = 0; i < frames && !d.host_.engine().quitRequested(); ++i) d.host_.AdvanceFrame();
  }
  static std::string TimeRange(ScriptDriver& d) {
    return "from 0 to " + MostSeconds(d.host_.frameStep());
  }
  static engine::Engine& E(ScriptDriver& d) { return d.host_.engine(); }
  // The object NAME (the line's second word) names, or nullptr after saying why (status 2).
  static engine::Object* Named(ScriptDriver& d, const Line& l, int& status) { return d.Resolve(l.w[1], l.n, status); }

  static int Frames(ScriptDriver& d, const Line& l) {
    long count = 0;
    // The word count is tested first, because l.w[1] exists only when there are two words. The
    // same order guards the other handlers that read arguments.
    if (l.w.size() != 2 || !ParseInt(l.w[1], count) || count < 0) return Syntax(d, l);
    Advance(d, count);
    return kOk;
  }
  static int Seconds(ScriptDriver& d, const Line& l) {
    double s = 0;
    long frames = 0;
    if (l.w.size() != 2 || !ParseFloat(l.w[1], s) || !FramesOf(s, d.host_.frameStep(), frames))
      return Syntax(d, l, " (" + TimeRange(d) + ")");
    Advance(d, frames);
    return kOk;
  }
  // Plays frames until no web request is in flight. The limit is 10 seconds of real time, not game
  // time, and reaching it is reported without failing the script.
  static int Settle(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    engine::Engine& e = E(d);
    // Frames until every web request has answered its routine; the answers come from other threads.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (e.web().inFlight() > 0 && !e.quitRequested()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        d.out_ << "line " << l.n << ": settle gave up after 10 s with " << e.web().inFlight()
               << " web requests in flight\n";
        break;
      }
      d.host_.AdvanceFrame();
      // Frames here can run faster than real time, so a short sleep gives the answering threads
      // time; it is skipped once nothing is in flight.
      if (e.web().inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return kOk;
  }
  static int Tap(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 2) return Syntax(d, l);
    int status = kOk;
    engine::Object* o = Named(d, l, status);
    if (!o) return status;
    // Through the engine's tap phase, as a tap in the window: the frame it lands in is played.
    auto why = std::make_shared<std::string>("the game is quitting");
    // The callback shares ownership of the text, so the string stays valid even if the callback
    // outlives this handler. The initial message remains when no result arrives, as when a quit
    // keeps Advance from playing the frame.
    E(d).QueueTapOn(*o, [o, why](engine::TapResult result) { *why = WhyTapDidNothing(o, result); });
    Advance(d, 1);
    if (!why->empty()) d.out_ << "line " << l.n << ": tap " << l.w[1] << " did nothing: " << *why << '\n';
    return kOk;
  }
  static int Choose(ScriptDriver& d, const Line& l) {
    long index = 0;
    if (l.w.size() != 3 || !ParseInt(l.w[2], index)) return Syntax(d, l);
    int status = kOk;
    engine::Object* o = Named(d, l, status);
    if (!o) return status;
    bool chosen = false;
    // Offers the index to each enabled component in turn and stops at the first that accepts it. A
    // hidden object is not asked at all, so it ends in the "did nothing" message.
    if (o->activeInHierarchy())
      for (size_t i = 0; i < o->components().size() && !chosen; ++i)
        chosen = o->components()[i]->isActiveAndEnabled() && o->components()[i]->ChooseOption(static_cast<int>(index));
    if (!chosen) d.out_ << "line " << l.n << ": choose " << l.w[1] << ' ' << index << " did nothing\n";
    return kOk;
  }
  static int Slide(ScriptDriver& d, const Line& l) {
    double v = 0;
    if (l.w.size() != 3 || !ParseFloat(l.w[2], v)) return Syntax(d, l);
    int status = kOk;
    engine::Object* o = Named(d, l, status);
    if (!o) return status;
    auto* s = o->GetComponent<engine::Slider>();
    if (!s || !o->activeInHierarchy() || !s->interactable)
      d.out_ << "line " << l.n << ": slide " << l.w[1] << " did nothing\n";
    else
      s->SetValue(static_cast<float>(v));
    return kOk;
  }
  static int Back(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    E(d).input().PressKey(engine::Key::Escape);
    return kOk;
  }
  static int Key(ScriptDriver& d, const Line& l) {
    // A wrong word count is turned into the same empty result as an unknown key name, so one test
    // reports both.
    const auto key = l.w.size() == 2 ? engine::KeyNamed(l.w[1]) : std::nullopt;
    if (!key) return Syntax(d, l);
    E(d).input().PressKey(*key);
    return kOk;
  }
  static int Announcements(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    for (const std::string& said : E(d).announcements().Take()) d.out_ << "said: " << said << '\n';
    return kOk;
  }
  static int FocusOrder(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    d.FocusOrder();
    return kOk;
  }
  static int Focus(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 2 || (l.w[1] != "lost" && l.w[1] != "gained")) return Syntax(d, l);
    E(d).Focus(l.w[1] == "gained");
    return kOk;
  }
  static int Pause(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    // The table gives this handler to both "pause" and "resume"; the command word itself decides
    // which is meant.
    E(d).Pause(l.w[0] == "pause");
    return kOk;
  }
  static int Quit(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    E(d).Quit();
    // Set here as well as asking the engine, so quitting() is true at once and Run reads no
    // further line.
    d.quit_ = true;
    return kOk;
  }
  static int Network(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 2 || (l.w[1] != "off" && l.w[1] != "on")) return Syntax(d, l);
    E(d).network().Force(l.w[1] == "on");
    return kOk;
  }
  static int Adverts(ScriptDriver& d, const Line& l) {
    const auto& w = l.w;
    // The two forms differ in length: "fail-load" stands alone, while "fill" needs a format after
    // it. This is what makes w[2] valid when the last branch below reads it.
    const bool fail = w.size() == 2 && (w[1] == "fail-load" || w[1] == "fail-show");
    const bool fill = w.size() == 3 && (w[1] == "fill" || w[1] == "no-fill");
    if (!fail && !fill) return Syntax(d, l);
    platform::StandInAds* sdk = d.host_.standInAds();
    if (!sdk) {
      d.out_ << "line " << l.n << ": adverts did nothing: there is no advertising SDK stand-in\n";
    } else if (w[1] == "fail-load") {
      sdk->FailNextLoad();
    } else if (w[1] == "fail-show") {
      sdk->FailNextShow();
    } else if (!sdk->SetFill(w[2], w[1] == "fill")) {
      d.out_ << "line " << l.n << ": no advert format \"" << w[2] << "\" (rewarded, interstitial, banner)\n";
      return kBadScript;
    }
    return kOk;
  }
  static int Expect(ScriptDriver& d, const Line& l) {
    static const char* kStates[] = {"active", "inactive", "interactable", "not-interactable"};
    // The word must be one StateOf can answer with, or the check could never pass. The match is
    // exact: a hidden button fails "not-interactable", because it is found "inactive".
    if (l.w.size() != 3 || std::find(std::begin(kStates), std::end(kStates), l.w[2]) == std::end(kStates))
      return Syntax(d, l);
    int status = kOk;
    engine::Object* o = Named(d, l, status);
    if (!o) return status;
    const std::string found = StateOf(*o, l.w[2]);
    if (found == l.w[2]) return kOk;
    d.out_ << "line " << l.n << ": expect " << l.w[1] << ' ' << l.w[2] << " failed: found " << found << '\n';
    return kCheckFailed;
  }
  static int ExpectText(ScriptDriver& d, const Line& l) {
    if (l.w.size() < 2) return Syntax(d, l);
    // TEXT is the rest of the line after NAME, as written.
    const size_t at = l.text.find(l.w[1], l.text.find("expect-text") + 11);
    // The search for NAME starts after the 11 letters of the command, so a name such as "text" is
    // not found inside "expect-text". Cutting from the line keeps inner spacing that Words would
    // lose: "expect-text Title Two  words" wants "Two  words". Without TEXT, an empty label is
    // wanted.
    const std::string want = Trim(l.text.substr(at + l.w[1].size()));
    int status = kOk;
    engine::Object* o = Named(d, l, status);
    if (!o) return status;
    const std::string* shown = TextOf(*o);
    if (shown && *shown == want) return kOk;
    d.out_ << "line " << l.n << ": expect-text " << l.w[1] << " failed: found "
           << (shown ? "\"" + *shown + "\"" : std::string("no label")) << '\n';
    return kCheckFailed;
  }
  static int ExpectTitle(ScriptDriver& d, const Line& l) {
    // The title is everything after the command's 12 letters, so there is no word count to check;
    // with nothing after it, the window title must be empty.
    const std::string want = Trim(l.text.substr(l.text.find("expect-title") + 12));
    const std::string title = d.host_.WindowTitle();
    if (title == want) return kOk;
    d.out_ << "line " << l.n << ": expect-title failed: found \"" << title << "\"\n";
    return kCheckFailed;
  }
  static int Where(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 2) return Syntax(d, l);
    return d.Where(l.w[1], l.n);
  }
  static int Wait(ScriptDriver& d, const Line& l) {
    const auto& w = l.w;
    // The time used when SECONDS is left out; a fourth word replaces it. The frame count worked
    // out below only proves the time is in range, and ScriptDriver::Wait computes it again.
    double seconds = 10;
    const bool state = w.size() >= 3 && (w[2] == "active" || w[2] == "inactive" || w[2] == "interactable");
    long frames = 0;
    if (!state || w.size() > 4 ||
        (w.size() == 4 && (!ParseFloat(w[3], seconds) || !FramesOf(seconds, d.host_.frameStep(), frames))))
      return Syntax(d, l, " (SECONDS " + TimeRange(d) + ")");
    return d.Wait(w[1], w[2], seconds, l.n);
  }
  static int Tree(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    d.Tree();
    return kOk;
  }
  static int Dump(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 2 || l.w[1] != "records") return Syntax(d, l);
    for (const std::string& line : d.host_.DumpRecords()) d.out_ << line << '\n';
    return kOk;
  }
  static int Screenshot(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 2) return Syntax(d, l);
    if (!d.host_.Screenshot(l.w[1])) d.out_ << "line " << l.n << ": screenshot " << l.w[1] << " could not be written\n";
    return kOk;
  }
  static int Help(ScriptDriver& d, const Line& l) {
    if (l.w.size() != 1) return Syntax(d, l);
    d.out_ << Usage();
    return kOk;
  }
};

// Built on the first call and kept from then on. A new command needs only its handler and an entry
// here: Execute finds it by name and Usage lists it, in this order.
const std::vector<ScriptDriver::Commands::Entry>& ScriptDriver::Commands::Table() {
  static const std::vector<Entry> table = {
      {"frames", "frames N", Frames},
      {"seconds", "seconds S", Seconds},
      {"settle", "settle", Settle},
      {"tap", "tap NAME", Tap},
      {"choose", "choose NAME INDEX", Choose},
      {"slide", "slide NAME VALUE", Slide},
      {"back", "back", Back},
      {"key", "key escape|tab|shift+tab|up|down|left|right|enter|space|1..6", Key},
      {"announcements", "announcements", Announcements},
      {"focus-order", "focus-order", FocusOrder},
      {"focus", "focus lost|gained", Focus},
      {"pause", "pause", Pause},
      {"resume", "resume", Pause},
      {"quit", "quit", Quit},
      {"network", "network off|on", Network},
      {"adverts", "adverts fail-load|fail-show, or adverts fill|no-fill FORMAT", Adverts},
      {"expect", "expect NAME active|inactive|interactable|not-interactable", Expect},
      {"expect-text", "expect-text NAME TEXT", ExpectText},
      {"expect-title", "expect-title TEXT", ExpectTitle},
      {"where", "where NAME", Where},
      {"wait", "wait NAME active|inactive|interactable [SECONDS]", Wait},
      {"tree", "tree", Tree},
      {"dump", "dump records", Dump},
      {"screenshot", "screenshot FILE", Screenshot},
      {"help", "help", Help},
  };
  return table;
}

std::string ScriptDriver::Usage() {
  std::string text = "The driver's commands, one a line ('#' starts a comment):\n";
  for (const Commands::Entry& c : Commands::Table()) text += "  " + std::string(c.usage) + "\n";
  return text;
}

int ScriptDriver::Execute(const std::vector<std::string>& w, const std::string& text, int n) {
  for (const Commands::Entry& c : Commands::Table())
    if (w[0] == c.name) {
      // The temporary Line lives until the handler returns, which is as long as its references are
      // needed.
      const int status = c.run(*this, Line{w, text, n, c.usage});
      // Flushed after each command, so that its output is passed on before the next line is read,
      // which matters when the script is being typed or piped in step by step.
      out_.flush();
      return status;
    }
  out_ << "line " << n << ": unknown command \"" << w[0] << "\"\n";
  return kBadScript;
}

}  // namespace app
