// What the two language choosers share: the option to show at start,
// and storing a new choice and reloading the first scene so that every label
// shows the new language.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace presentation {

// The option to show: the one of the language in use (the stored index may
// name another, or none); else the stored "_language_index" when it names an
// option; else 0.
int ShownLanguageIndex(engine::Component& chooser, const std::vector<std::string>& myLangs);
// Stores index and myLangs[index], logs the change and loads build scene 0
// again. An index without a language code is logged and changes nothing.
void ChooseLanguage(engine::Component& chooser, const std::vector<std::string>& myLangs, int index);

}  // namespace presentation
