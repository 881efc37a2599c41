/*
 * Maps between language codes and option positions: one function finds the option to show, the
 * other stores a pick and reloads the scene.
 */
#include "presentation/language_choice.h"

#include "engine/engine.h"
#include "presentation/game_multi_lang.h"

namespace presentation {

int ShownLanguageIndex(engine::Component& chooser, const std::vector<std::string>& myLangs) {
  const int count = static_cast<int>(myLangs.size());
  for (int i = 0; i < count; ++i)
    if (myLangs[i] == GameMultiLang::Language) return i;
  const int stored = chooser.engine().prefs().GetInt(kLanguageIndexPref, 0);
  // With two codes, a stored 1 is kept, while 2 or -1 gives 0.
  return stored >= 0 && stored < count ? stored : 0;
}

void ChooseLanguage(engine::Component& chooser, const std::vector<std::string>& myLangs, int index) {
  engine::Engine& engine = chooser.engine();
  if (index < 0 || index >= static_cast<int>(myLangs.size())) {
    engine.log().Error("The language chooser on " + chooser.object().Path() + " has no language for option " +
                       std::to_string(index));
    return;
  }
  engine.prefs().SetInt(kLanguageIndexPref, index);
  engine.prefs().SetString(kLanguagePref, myLangs[index]);
  engine.log().Info("language changed to " + myLangs[index]);
  // Comes after both preferences are written, because GameMultiLang reads the stored language when
  // the scene creates it again.
  chooser.scene().LoadScene(0);
}

}  // namespace presentation
