/*
 * Ties the drop-down to the stored language: Awake finds the widget, restores the saved index and
 * subscribes, and a later choice goes to ChooseLanguage.
 */
#include "presentation/rich_text_lang_drop_down.h"

#include "engine/engine.h"
#include "engine/text/rich_text_dropdown.h"
#include "presentation/language_choice.h"

namespace presentation {

void RichTextLangDropDown::Awake() {
  drp = object().GetComponent<engine::RichTextDropdown>();
  if (!drp) {
    engine().log().Error("RichTextLangDropDown on " + object().Path() + " has no rich-text drop-down");
    return;
  }
  // Restored before listening, so the restore is not taken for a choice.
  drp->SetValueWithoutNotify(StoredLanguageIndex(*this));
  drp->onValueChanged.AddListener([this](int) { OnValueChanged(); });
}

void RichTextLangDropDown::OnValueChanged() {
  index = drp->value();
  ChooseLanguage(*this, myLangs, index);
}

void RichTextLangDropDown::OnDestroy() {
  // Clears the whole listener list, because the listener added in Awake captures this object and
  // must not be called after it is gone.
  if (drp) drp->onValueChanged.RemoveAllListeners();
}

}  // namespace presentation
