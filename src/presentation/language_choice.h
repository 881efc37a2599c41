// What the two language choosers share: the stored option to show at start,
// and storing a new choice and reloading the first scene so that every label
// shows the new language.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace presentation {

// The stored "_language_index", 0 when absent.
int StoredLanguageIndex(engine::Component& chooser);
// Stores index and myLangs[index], logs the change and loads build scene 0
// again. An index without a language code is logged and changes nothing.
void ChooseLanguage(engine::Component& chooser, const std::vector<std::string>& myLangs, int index);

}  // namespace presentation
