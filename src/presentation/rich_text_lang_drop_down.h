// The language chooser on a rich-text drop-down: shows the stored choice when it
// is created and, when the player picks another option, stores it and
// reloads the first scene in that language.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class RichTextDropdown;
}

namespace presentation {

class RichTextLangDropDown : public engine::ComponentOf<RichTextLangDropDown> {
 public:
  static constexpr const char* kTypeName = "RichTextLangDropDown";

  std::vector<std::string> myLangs;  // language codes in option order
  engine::RichTextDropdown* drp = nullptr;   // found on the same object when created
  int index = 0;                     // the option chosen last

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnValueChanged();
};

}  // namespace presentation
