// A horizontal slider between minValue and maxValue. A tap, or a drag that
// started on it, moves the handle to the pointer and fires onValueChanged. With fillRect and handleRect
// set (children drawn as pictures), it only places them: the fill's right
// anchor and the handle's anchors follow the value. Otherwise it draws plain
// bars itself.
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
  Object* fillRect = nullptr;
  Object* handleRect = nullptr;

  float value() const { return value_; }
  // Clamped to the range; fires onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnEnable() override { PlaceParts(); }
  void OnCloned(const CloneMap& map) override;
  void Draw(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return true; }
  // Its rectangle and, with handleRect, the whole drawn handle, which reaches past the track's ends.
  bool HitTest(Vec2 local, const Rect& rect) const override;
  // Its rectangle and the whole drawn handle.
  Rect DrawnRect(const Rect& rect) const override;
  bool OnPointerClick(Vec2 worldPoint) override;
  // Dragging the handle (or anywhere on the slider) follows the pointer.
  bool OnPointerDrag(Vec2 worldPoint) override { return OnPointerClick(worldPoint); }
  // With the focus, left and right move it by a tenth of its range; Enter and Space do nothing (a tap on its
  // middle would set it to half).
  bool TakesFocus() const override { return interactable; }
  bool OnFocusKey(Key key) override;

 private:
  void PlaceParts();
  // The handle's box in the slider's frame; false without a shown handle.
  bool HandleBox(Rect& box) const;
  float Fraction() const;
  float value_ = 1;
};

}  // namespace engine
