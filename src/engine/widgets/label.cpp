#include "engine/widgets/label.h"

#include "engine/engine.h"

namespace engine {

void Label::Draw(DrawContext& ctx) const {
  TextSettings s;
  s.family = font;
  s.fontSize = fontSize;
  s.color = color;
  s.bold = bold;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = false;
  geometry_.Refresh(text_, s, ctx.rect, ctx.PixelScale(), ctx.engine.graphics());
  geometry_.Draw(ctx);
}

}  // namespace engine
