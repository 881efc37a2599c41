// A button that says which of two states something is in (the player signed
// in or not, adverts on or off): every frame it asks isOn, and on a change
// its label "Text" shows the translation of onKey or offKey and its picture
// takes onColor or the colour it had at the start.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace presentation {

class StateButton : public engine::ComponentOf<StateButton> {
 public:
  static constexpr const char* kTypeName = "StateButton";

  std::function<bool()> isOn;  // none: always off
  std::string offKey, onKey;
  engine::Color onColor{1, 1, 1, 1};

  void Awake() override;
  void Update() override;
  // The state last shown: 1 on, 0 off, -1 not yet.
  int shown() const { return shown_; }

 private:
  engine::Color offColor_{1, 1, 1, 1};
  int shown_ = -1;
};

}  // namespace presentation
