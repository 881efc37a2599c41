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
  image.border = 80;  // the picture's corner radius is 72 of its 192 pixels
  image.borderScale = 0.5f;
  image.color = color;
  return image;
}

engine::Image& AddBadge(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                        float diameter, engine::Color color) {
  engine::Object& badge = AddRect(parent, std::move(name), pos, {diameter, diameter});
  auto& circle = badge.AddComponent<engine::Image>();
  circle.SetSprite("UI/circle.png");
  circle.color = color;
  circle.raycastTarget = false;
  return AddPicture(badge, "Picture", sprite, {0, 0}, {diameter * 0.7f, diameter * 0.7f});
}

engine::Slider& AddSlider(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Object& o = AddRect(parent, std::move(name), pos, size);
  auto& slider = o.AddComponent<engine::Slider>();
  const float trackH = size.y * 0.42f;
  engine::Image& track = AddPanel(o, "Track", {0, 0}, {0, trackH}, kTrack);
  track.border = 96;  // half the picture: round ends
  track.borderScale = trackH / 192.0f;
  track.object().rect.anchorMin = {0, 0.5f};
  track.object().rect.anchorMax = {1, 0.5f};
  engine::Image& fill = AddPanel(track.object(), "Fill", {0, 0}, {0, 0}, kOrange);
  fill.border = 96;
  fill.borderScale = trackH / 192.0f;
  fill.object().rect.anchorMin = {0, 0};
  fill.object().rect.anchorMax = {1, 1};
  engine::Object& handle = AddRect(o, "Handle", {0, 0}, {size.y, size.y});
  auto& ring = handle.AddComponent<engine::Image>();
  ring.SetSprite("UI/circle.png");
  ring.color = kOrange;
  ring.raycastTarget = false;
  auto& inner = AddRect(handle, "Inner", {0, 0}, {size.y * 0.64f, size.y * 0.64f}).AddComponent<engine::Image>();
  inner.SetSprite("UI/circle.png");
  inner.color = kWhite;
  inner.raycastTarget = false;
  for (engine::Image* part : {&track, &fill}) part->raycastTarget = false;
  slider.fillRect = &fill.object();
  slider.handleRect = &handle;
  return slider;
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
