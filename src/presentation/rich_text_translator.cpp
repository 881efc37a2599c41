#include "presentation/rich_text_translator.h"

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "presentation/game_multi_lang.h"

namespace presentation {

void RichTextTranslator::Start() {
  label_ = object().GetComponent<engine::RichTextLabel>();
  if (!label_) {
    engine().log().Error("RichTextTranslator on " + object().Path() + " has no rich-text label to translate");
    return;
  }
  Fetch();
}

void RichTextTranslator::Update() {
  if (willUpdate) Fetch();
}

// An unchanged text leaves the label as it is: no new layout, nothing allocated.
// No key yet (a label that others give its key later) shows nothing, without a complaint.
void RichTextTranslator::Fetch() {
  if (!label_) return;
  if (key.empty())
    label_->SetText("");
  else
    label_->SetText(GameMultiLang::GetTraduction(key));
}

}  // namespace presentation
