#include "engine/widgets/dropdown.h"

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/widgets/label.h"
#include "engine/utf8.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int index) {
  if (options.empty()) {
    value_ = 0;
    return;
  }
  value_ = index < 0 ? 0 : (index >= static_cast<int>(options.size()) ? static_cast<int>(options.size()) - 1 : index);
}

void Dropdown::SetValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  expanded_ = false;
  if (value_ != before) onValueChanged.Invoke(value_);
}

bool Dropdown::ChooseOption(int index) {
  if (index < 0 || index >= static_cast<int>(options.size())) return false;
  SetValue(index);
  return true;
}

namespace {

void DrawText(DrawContext& ctx, const std::string& text, Rect r, float size, Color color) {
  const float ppu = ctx.PixelScale();
  const int px = std::max(1, static_cast<int>(size * ppu + 0.5f));
  Font& f = ctx.engine.graphics().GetFont({"default", px, false, false});
  const auto glyphs = LayoutPlainText(DecodeUtf8(text), f, size / px, r, TextAnchor::MiddleLeft, false);
  for (auto& g : glyphs)
    ctx.AddQuad(g.quad, color, f.atlas(), {g.glyph->uv0.x, g.glyph->uv1.y}, {g.glyph->uv1.x, g.glyph->uv0.y});
}

}  // namespace

void Dropdown::Draw(DrawContext& ctx) const {
  const Rect r = ctx.rect;
  ctx.AddQuad(r, background);
  const float pad = r.h * 0.25f;
  if (value_ >= 0 && value_ < static_cast<int>(options.size()))
    DrawText(ctx, options[value_], {r.x + pad, r.y, r.w - 2 * pad, r.h}, fontSize, textColor);
  // The arrow: a small downward triangle at the right end.
  const float s = r.h * 0.18f;
  const Vec2 c{r.x + r.w - pad - s, r.y + r.h / 2};
  const Vertex v[3] = {{ctx.localToPixel.Apply({c.x - s, c.y + s / 2}), textColor, {}},
                       {ctx.localToPixel.Apply({c.x + s, c.y + s / 2}), textColor, {}},
                       {ctx.localToPixel.Apply({c.x, c.y - s / 2}), textColor, {}}};
  static constexpr int kIdx[3] = {0, 1, 2};
  ctx.list.AddTriangles(0, ctx.clip, v, 3, kIdx, 3);
  if (!expanded_) return;
  for (size_t i = 0; i < options.size(); ++i) {
    const Rect row{r.x, r.y - r.h * static_cast<float>(i + 1), r.w, r.h};
    ctx.AddQuad(row, static_cast<int>(i) == value_ ? Color::Rgb(0xF3E3C9) : background);
    DrawText(ctx, options[i], {row.x + pad, row.y, row.w - 2 * pad, row.h}, fontSize, textColor);
  }
}

bool Dropdown::HitTest(Vec2 local, const Rect& r) const {
  if (r.Contains(local)) return true;
  return expanded_ && Rect{r.x, r.y - r.h * static_cast<float>(options.size()), r.w, r.h * options.size()}.Contains(local);
}

bool Dropdown::OnPointerClick(Vec2 worldPoint) {
  if (!expanded_) {
    expanded_ = !options.empty();
    return true;
  }
  const Vec2 local = object().LocalToWorld().Inverse().Apply(worldPoint);
  const Rect r = object().LocalRect();
  const float below = r.y - local.y;
  if (below > 0) {
    const int index = static_cast<int>(below / r.h);
    if (index < static_cast<int>(options.size())) {
      SetValue(index);
      return true;
    }
  }
  expanded_ = false;
  return true;
}

}  // namespace engine
