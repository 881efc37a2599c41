/*
 * Enabling and each update run the same Refresh, which reads the question's record through the
 * entry and sets the state line, the empty stars and the card's height. The height is worked out
 * again only when the information key or its pixel scale differs from the last pass. It is written
 * to the card before the list rearranges, because the list stacks by that value.
 */
#include "app/scene/question_row.h"

#include <cmath>

#include "app/scene/question_list.h"
#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/text/rich_text_label.h"
#include "presentation/game_multi_lang.h"
#include "presentation/rich_text_translator.h"
#include "quiz/question_button.h"
#include "records/question_data.h"

namespace app::scene {

void QuestionRow::Refresh() {
  if (!entry || !card || !entry->questionData) return;
  const auto& questions = entry->questionData->questions;
  if (entry->questionNumber < 0 || entry->questionNumber >= static_cast<int>(questions.size())) return;
  const records::Question& q = questions[static_cast<size_t>(entry->questionNumber)];
  const bool passed = q.isQuestionPlayedMoreThanOne;

  // The line under the name: an open dish asks for a tap; a lost one that was never passed, to try again.
  if (stateText) {
    // Unanswered is tested first, so it wins over the passed flag; an answered and passed dish
    // gets no key and the line is hidden.
    const std::string* key = !q.isQuestionAnswered ? &tapKey : !passed ? &tryAgainKey : nullptr;
    stateText->object().SetActive(key != nullptr);
    auto* translator = stateText->object().GetComponent<presentation::RichTextTranslator>();
    if (key && translator && translator->key != *key) {
      translator->key = *key;
      stateText->SetText(presentation::GameMultiLang::GetTraduction(*key));  // there from the first frame
      stateText->color = key == &tapKey ? tapColor : tryAgainColor;
    }
  }
  if (openStars) {
    bool badge = false;
    for (const engine::Object* o : {entry->threeStarsDegree, entry->twoStarsDegree, entry->oneStarsDegree,
                                    entry->noStarsDegree})
      badge = badge || (o && o->activeSelf());
    openStars->SetActive(!passed && !badge);
  }

  // The information text, when the entry shows it, sets the card's height.
  engine::RichTextLabel* info = entry->questionInfo;
  const presentation::RichTextTranslator* translator =
      info && info->object().activeSelf() ? info->object().GetComponent<presentation::RichTextTranslator>() : nullptr;
  const std::string key = translator ? translator->key : std::string();
  const float scale = translator ? engine::PixelsPerUnit(info->object().LocalToWorld()) : 0;
  // A hidden text counts as an empty key at scale 0, so compact cards stop here too after their
  // first pass.
  if (shaped_ && key == infoKey_ && scale == infoScale_) return;
  shaped_ = true;
  infoKey_ = key;
  infoScale_ = scale;
  float height = compactHeight;
  if (!key.empty()) {
    const float text = MeasureInfo(presentation::GameMultiLang::GetTraduction(key));
    // A text that measures zero leaves the card compact.
    if (text > 0) {
      if (infoBox) infoBox->rect.sizeDelta.y = text;
      info->object().rect.sizeDelta.y = text;
      // With the defaults, a text 300 high gives 235 + 300 + 24 = 559.
      height = infoTop + text + bottomMargin;
    }
  }
  if (card->rect.sizeDelta.y != height) {
    card->rect.sizeDelta.y = height;
    if (list) list->Arrange();
  }
}

float QuestionRow::MeasureInfo(const std::string& text) {
  engine::RichTextLabel& label = *entry->questionInfo;
  label.SetText(text);  // what its translator shows, there from the first frame
  if (text.empty()) return 0;
  // This height is temporary: Refresh replaces it with the measured one when that is above zero.
  label.object().rect.sizeDelta.y = 4000;  // the lines break by width alone
  label.ForceMeshUpdate();
  float height = 0;
  for (const engine::LineInfo& line : label.textInfo().lineInfo) height += line.lineHeight;
  // The margin counts above and below: lines totalling 100.4 with a margin of 10 give 121 + 2 =
  // 123.
  return std::ceil(height + 2 * label.margin) + 2;
}

}  // namespace app::scene
