// A language chooser on a drop-down (plain or rich-text): shows the language
// in use when it is created and, when the player picks another option, stores
// it and reloads the first scene in that language.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/language_choice.h"

namespace presentation {

template <class Self, class DropdownT>
class LanguageChooser : public engine::ComponentOf<Self> {
 public:
  std::vector<std::string> myLangs;  // language codes in option order
  DropdownT* drp = nullptr;          // found on the same object when created
  int index = 0;                     // the option chosen last

  void Awake() override {
    drp = this->object().template GetComponent<DropdownT>();
    if (!drp) {
      this->engine().log().Error(std::string(Self::kTypeName) + " on " + this->object().Path() + " has no " +
                                 DropdownT::kTypeName);
      return;
    }
    // The language in use, shown before listening, so that showing it is not taken for a choice.
    drp->SetValueWithoutNotify(ShownLanguageIndex(*this, myLangs));
    drp->onValueChanged.AddListener([this](int) {
      index = drp->value();
      ChooseLanguage(*this, myLangs, index);
    });
  }

  void OnDestroy() override {
    if (drp) drp->onValueChanged.RemoveAllListeners();
  }
};

}  // namespace presentation
