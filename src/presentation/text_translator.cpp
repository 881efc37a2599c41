/*
 * Looks the key up in Start alone, so a key assigned later does not reach the label; a missing
 * label is logged.
 */
#include "presentation/text_translator.h"

#include "engine/engine.h"
#include "engine/widgets/label.h"
#include "presentation/game_multi_lang.h"

namespace presentation {

void TextTranslator::Start() {
  auto* label = object().GetComponent<engine::Label>();
  if (!label) {
    engine().log().Error("TextTranslator on " + object().Path() + " has no label to translate");
    return;
  }
  label->SetText(GameMultiLang::GetTraduction(key));
}

}  // namespace presentation
