/*
 * Fills a shared table from one language file and answers lookups from it. Awake sets the default
 * language, then LoadLanguage empties the table, settles the code and reads the file. Table and
 * code are static, so a load by one component replaces the texts for all of them.
 */
#include "presentation/game_multi_lang.h"

#include "engine/engine.h"
#include "engine/instance.h"

namespace presentation {

namespace {

// Accepts ASCII letters only, so a code such as "pt-BR" is turned down for its hyphen.
bool IsLetterCode(const std::string& code) {
  if (code.empty()) return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::string LanguagePath(const std::string& code) { return "Languages/" + code; }

}  // namespace

const std::string& GameMultiLang::GetTraduction(const std::string& key) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNoText;
  const auto it = Fields.find(key);
  if (it != Fields.end()) return it->second;
  if (Instance) Instance->engine().log().Error("There is no key with name: [" + key + "] in your text files");
  return kNoText;
}

void GameMultiLang::Awake() {
  defaultLang = engine().systemLanguage() == "Turkish" ? "tr" : "en";
  if (engine::ClaimInstance(Instance, *this)) scene().DontDestroyOnLoad(object());
  LoadLanguage();
}

void GameMultiLang::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

// The stored choice becomes part of a path only when it names a shipped language.
std::string GameMultiLang::ChosenLanguage() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (!prefs.HasKey(kLanguagePref)) return defaultLang;
  const std::string stored = prefs.GetString(kLanguagePref);
  if (IsLetterCode(stored) && engine().resources().Locate(LanguagePath(stored))) return stored;
  engine().log().Warning("The stored language \"" + stored + "\" is not one of the game's languages; using \"" +
                         defaultLang + "\"");
  return defaultLang;
}

void GameMultiLang::LoadLanguage() {
  Fields.clear();
  // Set before the file is read, so it names the chosen language even when that file cannot be
  // read and the table stays empty.
  Language = ChosenLanguage();
  engine::PreferenceStore& prefs = engine().prefs();
  if (!prefs.HasKey(kLanguageIndexPref)) prefs.SetInt(kLanguageIndexPref, 0);
  const std::string path = LanguagePath(Language);
  const auto content = engine().resources().LoadText(path);
  if (!content) {
    engine().log().Error("The language file " + path + " cannot be read; no texts are loaded");
    return;
  }
  std::vector<int> longLines;
  // Entries read before a repeated key stay in Fields, so the first text for that key is the one
  // shown.
  const auto repeated = ReadLanguageFile(*content, Fields, &longLines);
  for (const int line : longLines)
    engine().log().Error("Line " + std::to_string(line) + " of the language file " + path + " is longer than " +
                         std::to_string(kMaxEntryBytes) + " bytes; its entry is not read");
  if (repeated)
    engine().log().Error("The key [" + repeated->key + "] appears again on line " + std::to_string(repeated->line) +
                         " of the language file " + path + "; the lines after it are not read");
}

}  // namespace presentation
