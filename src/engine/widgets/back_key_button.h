// Makes the back key press a button while its panel is shown: a dialog over a
// screen closes with the back key as it does with its own close button, and
// nothing else sees that back key (the newest shown panel first).
#pragma once

#include "engine/component.h"

namespace engine {

class Button;

class BackKeyButton : public ComponentOf<BackKeyButton> {
 public:
  static constexpr const char* kTypeName = "BackKeyButton";

  Button* button = nullptr;  // pressed by the back key

  void OnEnable() override;
  void OnBack() override;
  void OnCloned(const CloneMap& map) override;
};

}  // namespace engine
