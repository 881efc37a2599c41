#include "engine/widgets/dropdown.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

// The open state and the cached text geometry are left out on purpose of this list: a copy starts
// with its own defaults, not with the source's.
DropdownBase::DropdownBase(const DropdownBase& other)
    : Component(other),
      options(other.options),
      fontSize(other.fontSize),
      font(other.font),
      background(other.background),
      highlight(other.highlight),
      textColor(other.textColor),
      border(other.border),
      borderWidth(other.borderWidth),
      onValueChanged(other.onValueChanged),
      richText_(other.richText_),
      value_(other.value_) {}

void DropdownBase::SetValueWithoutNotify(int index) {
  const int count = static_cast<int>(options.size());
  // Clamps into the options; without options the value is 0, which is then no valid index.
  value_ = count == 0 ? 0 : (index < 0 ? 0 : (index >= count ? count - 1 : index));
}

void DropdownBase::SetValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  SetExpanded(false);
  // Compared after clamping: with three options and value 2, SetValue(9) stays at 2 and notifies
  // nobody. The list is already closed when listeners run.
  if (value_ != before) onValueChanged.Invoke(value_);
}

bool DropdownBase::ChooseOption(int index) {
  // Refuses a bad index, where SetValue would clamp it.
  if (index < 0 || index >= static_cast<int>(options.size())) return false;
  SetValue(index);
  return true;
}

const std::string* DropdownBase::shownText() const {
  // Tested again because options is public and may have changed since the value was set. The
  // pointer lasts only until options changes.
  return value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
}

void DropdownBase::SetExpanded(bool open) {
  open = open && !options.empty();
  if (open == expanded_) return;
  expanded_ = open;
  keyRow_ = -1;
  if (!awoken()) return;
  if (open)
    scene().SetModal(this);
  else if (scene().modal() == this)
    scene().SetModal(nullptr);
}

void DropdownBase::DrawText(DrawContext& ctx, TextGeometry& geometry, const std::string& text, Rect r) const {
  TextSettings s;
  s.family = font;
  s.fontSize = fontSize;
  s.color = textColor;
  s.alignment = TextAnchor::MiddleLeft;
  s.wrap = false;
  s.richText = richText_;
  geometry.Refresh(text, s, r, ctx.PixelScale(), ctx.engine.graphics());
  geometry.Draw(ctx);
}

void DropdownBase::DrawBorder(DrawContext& ctx, Rect r) const {
  // Capped at half of each side, so opposite strips can't overlap in a small rectangle.
  const float w = std::min({borderWidth, r.w / 2, r.h / 2});
  if (!(w > 0)) return;
  ctx.AddQuad({r.x, r.y, r.w, w}, border);
  ctx.AddQuad({r.x, r.y + r.h - w, r.w, w}, border);
  // The side strips leave out the corners the horizontal ones cover, so a translucent border isn't
  // blended twice there.
  ctx.AddQuad({r.x, r.y + w, w, r.h - 2 * w}, border);
  ctx.AddQuad({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, border);
}

void DropdownBase::Draw(DrawContext& ctx) const {
  const Rect r = ctx.rect;
  ctx.AddQuad(r, background);
  DrawBorder(ctx, r);
  const float pad = r.h * 0.25f;
  if (const std::string* caption = shownText()) DrawText(ctx, caption_, *caption, {r.x + pad, r.y, r.w - 2 * pad, r.h});
  // The arrow: a small downward triangle at the right end.
  const float s = r.h * 0.18f;
  const Vec2 c{r.x + r.w - pad - s, r.y + r.h / 2};
  Color arrow = textColor;
  // The triangle goes directly to the draw list, so the context's alpha and its transform to
  // pixels are applied by hand.
  arrow.a *= ctx.alpha;
  const Vertex v[3] = {{ctx.localToPixel.Apply({c.x - s, c.y + s / 2}), arrow, {}},
                       {ctx.localToPixel.Apply({c.x + s, c.y + s / 2}), arrow, {}},
                       {ctx.localToPixel.Apply({c.x, c.y - s / 2}), arrow, {}}};
  static constexpr int kIdx[3] = {0, 1, 2};
  ctx.list.AddTriangles(0, ctx.clip, v, 3, kIdx, 3);
}

void DropdownBase::DrawOverlay(DrawContext& ctx) const {
  if (!expanded_) return;
  const Rect r = ctx.rect;
  const float pad = r.h * 0.25f;
  items_.resize(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    const Rect row{r.x, r.y - r.h * static_cast<float>(i + 1), r.w, r.h};
    ctx.AddQuad(row, static_cast<int>(i) == (keyRow_ >= 0 ? keyRow_ : value_) ? highlight : background);
    DrawText(ctx, items_[i], options[i], {row.x + pad, row.y, row.w - 2 * pad, row.h});
  }
  const float count = static_cast<float>(options.size());
  DrawBorder(ctx, {r.x, r.y - r.h * count, r.w, r.h * count});
}

bool DropdownBase::HitTest(Vec2 local, const Rect& r) const {
  if (r.Contains(local)) return true;
  const float count = static_cast<float>(options.size());
  // The open list lies outside the object's own rectangle, so its area has to be added for clicks
  // to land on it.
  return expanded_ && Rect{r.x, r.y - r.h * count, r.w, r.h * count}.Contains(local);
}

bool DropdownBase::OnPointerClick(Vec2 worldPoint) {
  if (!expanded_) {
    SetExpanded(true);
    return true;
  }
  // Rows are laid out in the object's frame, so the point is brought there first.
  const Vec2 local = object().LocalToWorld().Inverse().Apply(worldPoint);
  const Rect r = object().LocalRect();
  const float below = r.y - local.y;
  if (below > 0 && r.h > 0) {
    // Inverse of the row placement in DrawOverlay: 50 below a box of height 40 gives 50 / 40, cut
    // to row 1.
    const int index = static_cast<int>(below / r.h);
    if (index < static_cast<int>(options.size())) {
      SetValue(index);
      return true;
    }
  }
  // A click on the box itself or below the last row closes the list and keeps the value.
  SetExpanded(false);
  return true;
}

bool DropdownBase::OnFocusKey(Key key) {
  if (!expanded_) return false;
  const int count = static_cast<int>(options.size());
  if (keyRow_ < 0) keyRow_ = value_;
  switch (key) {
    case Key::Up:
    case Key::BackTab:
      keyRow_ = std::max(0, keyRow_ - 1);
      return true;
    case Key::Down:
    case Key::Tab:
      keyRow_ = std::min(count - 1, keyRow_ + 1);
      return true;
    case Key::Enter:
    case Key::Space:
      if (keyRow_ >= 0 && keyRow_ < count) SetValue(keyRow_);
      SetExpanded(false);
      return true;
    default:
      return true;  // nothing else reaches past an open list
  }
}

}  // namespace engine
