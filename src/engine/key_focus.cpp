#include "engine/key_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_walk.h"
#include "engine/text/markup.h"
#include "engine/widgets/accessible_label.h"
#include "engine/widgets/first_focus.h"
#include "engine/widgets/key_shortcut.h"
#include "engine/widgets/round_focus.h"
#include "engine/widgets/scroll_rect.h"

namespace engine {

namespace {

Vec2 Middle(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

ScrollRect* ScrollerAbove(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (auto* s = p->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

const std::string* TextIn(const Object& o) {
  for (auto& c : o.components())
    if (c->isActiveAndEnabled())
      if (const std::string* t = c->shownText(); t && !t->empty()) return t;
  for (auto& child : o.children())
    if (child->activeInHierarchy())
      if (const std::string* t = TextIn(*child)) return t;
  return nullptr;
}

std::string NameOf(const Object& o) {
  if (auto* label = o.GetComponent<AccessibleLabel>(); label && !label->name.empty()) return label->name;
  if (const std::string* t = TextIn(o)) return PlainText(*t);
  return o.name();
}

bool IsAncestor(const Object* ancestor, const Object* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

Component* KeyFocus::OpenList() const {
  Component* open = scene_.modal();
  return open && open->isActiveAndEnabled() ? open : nullptr;
}

Component* KeyFocus::Reach(const Object& o, const Component* open, Rect* boxOut) const {
  for (const Object* p = &o; p; p = p->parent())
    if (p->destroyPending()) return nullptr;
  // Over a screen that takes every tap (another app's), only its own controls.
  if (!o.activeInHierarchy() || (open && !IsAncestor(&open->object(), &o))) return nullptr;
  Component* widget = nullptr;
  for (auto& c : o.components())
    if (c->isActiveAndEnabled() && c->TakesFocus()) {
      widget = c.get();
      break;
    }
  if (!widget) return nullptr;
  const Vec2 screen = scene_.screenSize;
  const Rect box = ScreenBox(o);
  Vec2 mid = Middle(box);
  // Clipped by a list it can be scrolled into: the list's own middle stands in for it.
  bool clipped = false;
  for (const Object* p = o.parent(); p && !clipped; p = p->parent())
    if (ClipsChildren(*p)) clipped = !ScreenBox(*p).Contains(mid);
  if (clipped) {
    ScrollRect* list = ScrollerAbove(o);
    if (!list) return nullptr;
    const Rect view = ScreenBox(list->object());
    if (mid.x < view.x || mid.x > view.x + view.w) return nullptr;
    mid = Middle(view);
  }
  if (mid.x < 0 || mid.y < 0 || mid.x > screen.x || mid.y > screen.y) return nullptr;
  // A finger there lands on it, on something of its own, or on what it lies on; anything else covers it.
  // (Over a screen that takes every tap, the screen itself hands the tap on.)
  if (const Object* top = open ? nullptr : scene_.TopAt(mid); top && !IsAncestor(&o, top) && !IsAncestor(top, &o)) {
    if (!clipped) return nullptr;
    const ScrollRect* list = ScrollerAbove(o);
    if (!IsAncestor(&list->object(), top)) return nullptr;
  }
  *boxOut = box;
  return widget;
}

std::vector<FocusTarget> KeyFocus::Targets() const {
  std::vector<FocusTarget> out;
  // An open list is the one control; a screen that takes every tap (another app's) offers its own controls.
  Component* open = OpenList();
  if (open && open->TakesFocus()) {
    Object& o = open->object();
    out.push_back({open, &o, ScreenBox(o), NameOf(o)});
    return out;
  }
  std::vector<Object*> stack;
  if (open)
    stack.push_back(&open->object());
  else
    for (auto& r : scene_.roots()) stack.push_back(r.get());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    for (auto& child : o->children()) stack.push_back(child.get());
    Rect box;
    if (Component* widget = Reach(*o, open, &box)) out.push_back({widget, o, box, NameOf(*o)});
  }
  // Reading order: rows from the top (a control whose middle lies within the row's first control joins it),
  // each row from the left.
  std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) { return a.screen.y < b.screen.y; });
  for (size_t row = 0; row < out.size();) {
    const Rect first = out[row].screen;
    size_t end = row + 1;
    while (end < out.size() && Middle(out[end].screen).y <= first.y + first.h) ++end;
    std::stable_sort(out.begin() + row, out.begin() + end,
                     [](const FocusTarget& a, const FocusTarget& b) { return a.screen.x < b.screen.x; });
    row = end;
  }
  return out;
}

// The focused control alone is looked at (not every control the focus could reach): the ring is drawn and
// checked every frame while it shows.
Object* KeyFocus::focused() const {
  if (!focused_) return nullptr;
  const Component* open = OpenList();
  if (open && open->TakesFocus()) return focused_ == &open->object() ? &open->object() : nullptr;
  Rect box;
  return Reach(*focused_, open, &box) ? focused_ : nullptr;
}

void KeyFocus::Forget(const Object& gone) {
  if (IsAncestor(&gone, focused_)) focused_ = nullptr;
}

bool KeyFocus::FocusOn(const Object& object) {
  for (const FocusTarget& t : Targets())
    if (t.object == &object) {
      focused_ = t.object;
      ringVisible_ = true;
      ScrollIntoView(t);
      return true;
    }
  return false;
}

void KeyFocus::Move(Key key, const std::vector<FocusTarget>& targets) {
  if (targets.empty()) return;
  size_t at = targets.size();
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object == focused_) at = i;
  size_t next = 0;
  if (at == targets.size()) {
    next = key == Key::BackTab ? targets.size() - 1 : 0;  // nothing focused yet: the first (or the last)
    for (size_t i = 0; i < targets.size() && key != Key::BackTab; ++i)
      if (auto* first = targets[i].object->GetComponent<FirstFocus>(); first && first->isActiveAndEnabled()) {
        next = i;
        break;
      }
  } else if (key == Key::Tab) {
    next = (at + 1) % targets.size();
  } else if (key == Key::BackTab) {
    next = (at + targets.size() - 1) % targets.size();
  } else {
    // The nearest control whose middle lies that way (within a cone: a control far up is not "left"), what lies
    // off the line counting double.
    const Vec2 from = Middle(targets[at].screen);
    const Vec2 dir = key == Key::Up     ? Vec2{0, -1}
                     : key == Key::Down ? Vec2{0, 1}
                     : key == Key::Left ? Vec2{-1, 0}
                                        : Vec2{1, 0};
    float best = std::numeric_limits<float>::infinity();
    next = at;
    for (size_t i = 0; i < targets.size(); ++i) {
      if (i == at) continue;
      const Vec2 to = Middle(targets[i].screen);
      const float along = (to.x - from.x) * dir.x + (to.y - from.y) * dir.y;
      const float across = std::fabs((to.x - from.x) * dir.y - (to.y - from.y) * dir.x);
      if (along <= 1 || across > 2 * along) continue;
      const float score = along + 2 * across;
      if (score < best) {
        best = score;
        next = i;
      }
    }
  }
  focused_ = targets[next].object;
  ScrollIntoView(targets[next]);
}

void KeyFocus::ScrollIntoView(const FocusTarget& target) {
  ScrollRect* list = ScrollerAbove(*target.object);
  if (!list) return;
  const Rect view = ScreenBox(list->object());
  const float unitsPerPixel = view.h > 0 ? list->object().LocalRect().h / view.h : 1;
  const float margin = 8;
  float scroll = list->scroll();
  if (target.screen.y < view.y + margin)
    scroll -= (view.y + margin - target.screen.y) * unitsPerPixel;
  else if (target.screen.y + target.screen.h > view.y + view.h - margin)
    scroll += (target.screen.y + target.screen.h - (view.y + view.h - margin)) * unitsPerPixel;
  list->SetScroll(scroll);
}

void KeyFocus::Press(Object& target) { scene_.TapOn(target); }

bool KeyFocus::PressFocused() {
  Object* o = focused();
  if (!o) return false;
  Press(*o);
  return true;
}

void KeyFocus::HandleKeys(Input& input) {
  if (!input.AnyKeyDown()) return;
  // A shortcut presses its own control where a finger could (a pop-up over it keeps it from the key too).
  for (Key k : {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6}) {
    if (!input.GetKeyDown(k)) continue;
    input.Consume(k);
    for (const FocusTarget& t : Targets())
      if (auto* s = t.object->GetComponent<KeyShortcut>(); s && s->isActiveAndEnabled() && s->key == k) {
        focused_ = t.object;
        ringVisible_ = true;
        Press(*t.object);
        break;
      }
  }
  for (Key k : {Key::Tab, Key::BackTab, Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Space}) {
    if (!input.GetKeyDown(k)) continue;
    input.Consume(k);
    const std::vector<FocusTarget> targets = Targets();
    const FocusTarget* now = nullptr;
    for (const FocusTarget& t : targets)
      if (t.object == focused_) now = &t;
    ringVisible_ = true;
    if (now && now->widget->OnFocusKey(k)) continue;
    if (k == Key::Enter || k == Key::Space) {
      if (now)
        Press(*now->object);
      else
        Move(Key::Tab, targets);  // nothing focused: the first key shows where the focus starts
      continue;
    }
    Move(k, targets);
  }
}

namespace {

// A band `width` wide along the inside of a box whose corners are rounded by `radius` (at least the width).
void AddRoundedBand(DrawList& list, Rect box, float width, float radius, Color color) {
  constexpr int kSteps = 12;  // segments a corner
  constexpr float kPi = 3.14159265f;
  radius = std::clamp(radius, width, 0.5f * std::min(box.w, box.h));
  const Vec2 centres[4] = {{box.x + radius, box.y + radius},
                           {box.x + box.w - radius, box.y + radius},
                           {box.x + box.w - radius, box.y + box.h - radius},
                           {box.x + radius, box.y + box.h - radius}};
  constexpr int kPoints = 4 * (kSteps + 1);  // around the band, each with its outer and inner vertex
  std::array<Vertex, 2 * kPoints> v;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kSteps; ++i) {
      const float a = kPi * (1.0f + 0.5f * static_cast<float>(c) + 0.5f * static_cast<float>(i) / kSteps);
      const Vec2 d{std::cos(a), std::sin(a)};
      const size_t at = 2 * static_cast<size_t>(c * (kSteps + 1) + i);
      v[at] = {{centres[c].x + d.x * radius, centres[c].y + d.y * radius}, color, {0, 0}};
      v[at + 1] = {{centres[c].x + d.x * (radius - width), centres[c].y + d.y * (radius - width)}, color, {0, 0}};
    }
  std::array<int, 6 * kPoints> idx;
  for (int i = 0; i < kPoints; ++i) {
    const int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % kPoints), i1 = o1 + 1;
    const int quad[6] = {o0, o1, i1, o0, i1, i0};
    std::copy(quad, quad + 6, idx.begin() + 6 * i);
  }
  list.AddTriangles(0, -1, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace

void KeyFocus::DrawRing(DrawList& list) const {
  if (!ringVisible_) return;
  const Object* o = focused();
  if (!o) return;
  // Around all that the control draws (a slider's handle reaches past its track).
  ScreenFrame drawn = ScreenFrameOf(*o);
  for (auto& c : o->components())
    if (c->isActiveAndEnabled()) drawn.rect = c->DrawnRect(drawn.rect);
  const Rect r = drawn.Box();
  // A dark ring outside a light one: one of the two stands out on any background. Its corners are round as
  // the game's buttons and panels are (36 units of a 1080 x 1920 screen; a round control, a round ring).
  const float t = std::max(2.0f, std::round(scene_.screenSize.y / 320));
  const float units = std::min(scene_.screenSize.x / 1080, scene_.screenSize.y / 1920);
  const float round = 0.5f * std::min(r.w, r.h);
  const float corner = o->GetComponent<RoundFocus>() ? round : std::min(round, 36 * units);
  AddRoundedBand(list, {r.x - 3 * t, r.y - 3 * t, r.w + 6 * t, r.h + 6 * t}, 1.5f * t, corner + 3 * t,
                 Color::Rgb(0x111111));
  AddRoundedBand(list, {r.x - 1.5f * t, r.y - 1.5f * t, r.w + 3 * t, r.h + 3 * t}, 1.5f * t, corner + 1.5f * t,
                 Color::Rgb(0xFFD23F));
}

namespace {

// Where the focus goes on from a control still shown that can no longer take it (an option just picked):
// the next control after it among its siblings that can, else the nearest one before it; nullptr when none of
// its siblings can (its screen is covered or gone: the focus goes to what is shown now).
const FocusTarget* NextBeside(const Object& old, const std::vector<FocusTarget>& targets) {
  const Object* parent = old.parent();
  if (!parent || !old.activeInHierarchy()) return nullptr;
  auto target = [&targets](const Object* o) -> const FocusTarget* {
    for (const FocusTarget& t : targets)
      if (t.object == o) return &t;
    return nullptr;
  };
  const auto& siblings = parent->children();
  const auto at = std::find_if(siblings.begin(), siblings.end(), [&old](const auto& c) { return c.get() == &old; });
  if (at == siblings.end()) return nullptr;
  for (auto it = at + 1; it != siblings.end(); ++it)
    if (const FocusTarget* t = target(it->get())) return t;
  for (auto it = at; it != siblings.begin();)
    if (const FocusTarget* t = target((--it)->get())) return t;
  return nullptr;
}

}  // namespace

void KeyFocus::EndOfFrame() {
  if (!ringVisible_ || focused()) return;
  const std::vector<FocusTarget> targets = Targets();
  if (const FocusTarget* beside = focused_ ? NextBeside(*focused_, targets) : nullptr) {
    focused_ = beside->object;
    ScrollIntoView(*beside);
    return;
  }
  focused_ = targets.empty() ? nullptr : targets.front().object;
  for (const FocusTarget& t : targets)
    if (auto* first = t.object->GetComponent<FirstFocus>(); first && first->isActiveAndEnabled()) {
      focused_ = t.object;
      ScrollIntoView(t);
      break;
    }
}

bool KeyFocus::TakeChanged() {
  std::string seen;
  const std::vector<FocusTarget> targets = Targets();
  for (const FocusTarget& t : targets) {
    seen += t.name;
    seen += t.object == focused_ ? '*' : '|';
    for (float v : {t.screen.x, t.screen.y, t.screen.w, t.screen.h}) seen += std::to_string(std::lround(v)) + ',';
  }
  if (seen == lastSeen_) return false;
  lastSeen_ = std::move(seen);
  return true;
}

}  // namespace engine
