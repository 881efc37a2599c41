// Says a pop-up aloud for a screen reader each time it opens, a moment after
// it opened (once its counts are written): the translation of key with {0},
// {1}, ... standing for what the objects of texts show; without a key, what
// they show one sentence after the other; with neither, the texts the pop-up
// shows outside its controls (its title and message, in the order they were
// built: the controls are read by their own names).
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Object;
}

namespace presentation {

class AnnounceOnShow : public engine::ComponentOf<AnnounceOnShow> {
 public:
  static constexpr const char* kTypeName = "AnnounceOnShow";
  static constexpr double kDelay = 0.3;  // seconds after opening

  std::string key;
  std::vector<engine::Object*> texts;

  // Says it again a moment from now, while open (what it shows has changed: the tutorial's next page).
  void Repeat();

  void OnEnable() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  double shownAt_ = -1;  // game time it opened; -1 once said
};

}  // namespace presentation
