// A drop-down list whose options are rich text (markup as in markup.h). It
// behaves as the plain Dropdown: a tap opens the list below it; a tap on an
// option picks it, sets value and fires onValueChanged.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/text/text_geometry.h"

namespace engine {

class RichTextDropdown : public ComponentOf<RichTextDropdown> {
 public:
  static constexpr const char* kTypeName = "RichTextDropdown";

  std::vector<std::string> options;
  float fontSize = 44;
  std::string font = "default";
  Color background = Color::Rgb(0xFFFFFF);
  Color highlight = Color::Rgb(0xF3E3C9);
  Color textColor = Color::Rgb(0x303030);
  Event<int> onValueChanged;

  int value() const { return value_; }
  // Picks an option as a player would: fires onValueChanged when it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  bool expanded() const { return expanded_; }
  bool ChooseOption(int index) override;
  // The chosen option's text, for the scene dump and the driver.
  const std::string* shownText() const override;

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return true; }
  bool HitTest(Vec2 local, const Rect& rect) const override;
  bool OnPointerClick(Vec2 worldPoint) override;
  void OnDisable() override { expanded_ = false; }

 private:
  void DrawText(DrawContext& ctx, TextGeometry& geometry, const std::string& text, Rect r) const;

  int value_ = 0;
  bool expanded_ = false;
  // Caches of the laid-out caption and options.
  mutable TextGeometry caption_;
  mutable std::vector<TextGeometry> items_;
};

}  // namespace engine
