// The language chooser on a plain drop-down: shows the stored choice when it
// is created and, when the player picks another option, stores it and
// reloads the first scene in that language.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Dropdown;
}

namespace presentation {

class LangDropDown : public engine::ComponentOf<LangDropDown> {
 public:
  static constexpr const char* kTypeName = "LangDropDown";

  std::vector<std::string> myLangs;  // language codes in option order
  engine::Dropdown* drp = nullptr;   // found on the same object when created
  int index = 0;                     // the option chosen last

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnValueChanged();
};

}  // namespace presentation
