#include "app/ui_builder.h"

namespace app::ui {

engine::Object& AddRect(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        engine::Vec2 anchor) {
  engine::Object& o = parent.AddChild(std::move(name));
  o.rect.anchorMin = o.rect.anchorMax = anchor;
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  return o;
}

engine::Object& AddStretched(engine::Object& parent, std::string name) {
  engine::Object& o = parent.AddChild(std::move(name));
  o.rect.anchorMin = {0, 0};
  o.rect.anchorMax = {1, 1};
  o.rect.sizeDelta = {0, 0};
  return o;
}

engine::Image& AddPicture(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                          engine::Vec2 size) {
  auto& image = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

engine::Label& AddLabel(engine::Object& parent, std::string name, const std::string& text, engine::Vec2 pos,
                        engine::Vec2 size, float fontSize, engine::Color color, bool bold) {
  auto& label = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Label>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

engine::Image& AddPanel(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        engine::Color color) {
  auto& image = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Image>();
  image.SetSprite("UI/rounded.png");
  image.border = 40;
  image.color = color;
  return image;
}

engine::Button& AddButton(engine::Object& parent, std::string name, const std::string& text, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color) {
  engine::Image& image = AddPanel(parent, std::move(name), pos, size, color);
  engine::Object& o = image.object();
  auto& button = o.AddComponent<engine::Button>();
  auto& label = AddLabel(o, "Text", text, {0, 0}, {size.x - 40, size.y}, size.y * 0.42f, kWhite, true);
  label.object().rect.anchorMin = {0, 0};
  label.object().rect.anchorMax = {1, 1};
  label.object().rect.sizeDelta = {-40, 0};
  return button;
}

}  // namespace app::ui
