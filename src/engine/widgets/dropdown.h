// A drop-down list of text options. A tap opens the list below it; a tap on
// an option picks it, sets value and fires onValueChanged.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class Dropdown : public ComponentOf<Dropdown> {
 public:
  static constexpr const char* kTypeName = "Dropdown";

  std::vector<std::string> options;
  float fontSize = 44;
  Color background = Color::Rgb(0xFFFFFF);
  Color textColor = Color::Rgb(0x303030);
  Event<int> onValueChanged;

  int value() const { return value_; }
  // Picks an option as a player would: fires onValueChanged when it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  bool expanded() const { return expanded_; }
  bool ChooseOption(int index) override;

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return true; }
  bool HitTest(Vec2 local, const Rect& rect) const override;
  bool OnPointerClick(Vec2 worldPoint) override;
  void OnDisable() override { expanded_ = false; }

 private:
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
