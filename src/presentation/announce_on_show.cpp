#include "presentation/announce_on_show.h"

#include "engine/engine.h"
#include "presentation/spoken_name.h"

namespace presentation {

void AnnounceOnShow::OnEnable() { shownAt_ = engine().time().time; }

void AnnounceOnShow::Update() {
  if (shownAt_ < 0 || engine().time().time - shownAt_ < kDelay) return;
  shownAt_ = -1;
  std::vector<std::string> shown;
  for (const engine::Object* o : texts) shown.push_back(ShownTextOf(o));
  engine().announcements().Say(SpokenText(key, shown));
}

void AnnounceOnShow::OnCloned(const engine::CloneMap& map) {
  for (engine::Object*& o : texts)
    if (auto it = map.find(o); it != map.end()) o = it->second;
}

}  // namespace presentation
