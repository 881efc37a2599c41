/*
 * Polls isOn and touches the label and picture only when the answer differs from the state last
 * shown.
 */
#include "presentation/state_button.h"

#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "presentation/game_multi_lang.h"
#include "presentation/text_translator.h"

namespace presentation {

void StateButton::Awake() {
  // Read before Update can overwrite it with onColor; without a picture the white default stays.
  if (auto* image = object().GetComponent<engine::Image>()) offColor_ = image->color;
}

void StateButton::Update() {
  const bool on = isOn && isOn();
  // The initial -1 equals neither 0 nor 1, so the first update gets past this line in either
  // state.
  if (shown_ == static_cast<int>(on)) return;
  shown_ = on;
  const std::string& key = on ? onKey : offKey;
  if (engine::Object* text = object().Find("Text")) {
    // The translator fetches its key when it first runs: it must fetch this one.
    if (auto* translator = text->GetComponent<TextTranslator>()) translator->key = key;
    if (auto* label = text->GetComponent<engine::Label>()) label->SetText(GameMultiLang::GetTraduction(key));
  }
  if (auto* image = object().GetComponent<engine::Image>()) image->color = on ? onColor : offColor_;
}

}  // namespace presentation
