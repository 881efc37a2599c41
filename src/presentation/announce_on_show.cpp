/*
 * Speaks a pop-up's text once, kDelay seconds of game time after it is enabled. OnEnable and
 * Repeat stamp shownAt_; Update waits on that stamp, then builds one string from key, texts or the
 * object's children and hands it to the announcements.
 */
#include "presentation/announce_on_show.h"

#include "engine/engine.h"
#include "presentation/spoken_name.h"

namespace presentation {

namespace {

bool IsControl(const engine::Object& o) {
  for (const auto& c : o.components())
    if (c->TakesFocus()) return true;
  return false;
}

// One more sentence: after a full stop of its own, or one put in.
void AddSentence(std::string& said, const std::string& text) {
  if (text.empty()) return;
  // "Saved" and "Go on" join as "Saved. Go on", "Saved!" and "Go on" as "Saved! Go on"; back()
  // needs the non-empty check before it.
  if (!said.empty()) said += std::string(".!?:").find(said.back()) == std::string::npos ? ". " : " ";
  said += text;
}

// The texts shown under o outside its controls, depth first.
void CollectShownTexts(const engine::Object& o, std::string& said) {
  for (const auto& child : o.children()) {
    // Skipping a control also skips everything beneath it, since the recursion is passed over.
    if (!child->activeInHierarchy() || IsControl(*child)) continue;
    AddSentence(said, ShownTextOf(child.get()));
    CollectShownTexts(*child, said);
  }
}

}  // namespace

void AnnounceOnShow::OnEnable() { shownAt_ = engine().time().time; }

void AnnounceOnShow::Repeat() {
  if (object().activeInHierarchy()) shownAt_ = engine().time().time;
}

void AnnounceOnShow::Update() {
  if (shownAt_ < 0 || engine().time().time - shownAt_ < kDelay) return;
  // Cleared even if no text is found, so an empty pop-up is not searched again every frame.
  shownAt_ = -1;
  std::string said;
  if (key.empty() && texts.empty()) {
    CollectShownTexts(object(), said);
  } else if (key.empty()) {
    for (const engine::Object* o : texts) AddSentence(said, ShownTextOf(o));
  } else {
    std::vector<std::string> shown;
    for (const engine::Object* o : texts) shown.push_back(ShownTextOf(o));
    said = SpokenText(key, shown);
  }
  if (!said.empty()) engine().announcements().Say(said);
}

void AnnounceOnShow::OnCloned(const engine::CloneMap& map) {
  for (engine::Object*& o : texts)
    if (auto it = map.find(o); it != map.end()) o = it->second;
}

}  // namespace presentation
