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
void RichTextTranslator::Fetch() {
  if (label_) label_->SetText(GameMultiLang::GetTraduction(key));
}

}  // namespace presentation
