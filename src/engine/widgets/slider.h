// A horizontal slider between minValue and maxValue. A tap moves the handle
// to the tapped place and fires onValueChanged.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class Slider : public ComponentOf<Slider> {
 public:
  static constexpr const char* kTypeName = "Slider";

  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  Color trackColor = Color::Rgb(0xD9D2C5);
  Color fillColor = Color::Rgb(0xE8833A);
  Color handleColor = Color::Rgb(0xFFFFFF);
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range; fires onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return true; }
  bool OnPointerClick(Vec2 worldPoint) override;

 private:
  float value_ = 1;
};

}  // namespace engine
