/*
 * Each frame builds a control's spoken name from the texts its objects show now, joined or set
 * into a translated sentence, and stores it on the label found in Awake.
 */
#include "presentation/spoken_name.h"

#include "engine/object.h"
#include "engine/text/markup.h"
#include "engine/widgets/accessible_label.h"
#include "presentation/game_multi_lang.h"

namespace presentation {

std::string ShownTextOf(const engine::Object* o) {
  if (!o || !o->activeInHierarchy()) return "";
  if (const auto* label = o->GetComponent<engine::AccessibleLabel>(); label && !label->name.empty()) return label->name;
  // The first enabled component that has a text decides, even if that text is empty.
  for (auto& c : o->components()) {
    const std::string* t = c->isActiveAndEnabled() ? c->shownText() : nullptr;
    if (t) return engine::PlainText(*t);
  }
  return "";
}

std::string SpokenText(const std::string& key, const std::vector<std::string>& values) {
  std::string text = GameMultiLang::GetTraduction(key);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted value, so a value that contains its own mark can't
    // loop forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

void SpokenName::Awake() { label_ = object().GetComponent<engine::AccessibleLabel>(); }

void SpokenName::Update() {
  std::string name;
  if (key.empty()) {
    for (const engine::Object* o : texts)
      if (std::string t = ShownTextOf(o); !t.empty()) name += (name.empty() ? "" : ", ") + t;
  } else {
    std::vector<std::string> shown;
    // Empty texts are kept here, because a text's position is the number in its mark.
    for (const engine::Object* o : texts) shown.push_back(ShownTextOf(o));
    name = SpokenText(key, shown);
  }
  if (label_ && label_->name != name) label_->name = std::move(name);
}

void SpokenName::OnCloned(const engine::CloneMap& map) {
  // Objects that were not cloned along are not in the map and stay linked as they were.
  for (engine::Object*& o : texts)
    if (auto it = map.find(o); it != map.end()) o = it->second;
}

}  // namespace presentation
