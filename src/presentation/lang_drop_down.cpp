/*
 * Ties a drop-down to the stored language: it shows the stored option, then passes each new pick
 * to ChooseLanguage.
 */
#include "presentation/lang_drop_down.h"

#include "engine/engine.h"
#include "engine/widgets/dropdown.h"
#include "presentation/language_choice.h"

namespace presentation {

void LangDropDown::Awake() {
  drp = object().GetComponent<engine::Dropdown>();
  if (!drp) {
    engine().log().Error("LangDropDown on " + object().Path() + " has no drop-down");
    return;
  }
  // Restored before listening, so the restore is not taken for a choice.
  drp->SetValueWithoutNotify(StoredLanguageIndex(*this));
  drp->onValueChanged.AddListener([this](int) { OnValueChanged(); });
}

void LangDropDown::OnValueChanged() {
  index = drp->value();
  ChooseLanguage(*this, myLangs, index);
}

void LangDropDown::OnDestroy() {
  // The listener captures this, so it must not outlive the component; without a drop-down none was
  // added.
  if (drp) drp->onValueChanged.RemoveAllListeners();
}

}  // namespace presentation
