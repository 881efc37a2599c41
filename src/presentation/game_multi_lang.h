// The translation table of the interface's texts. GameMultiLang loads the
// language file of the player's language ("Languages/" + code) into Fields
// when it is created; labels look their keys up with GetTraduction. The
// first one survives scene loads as Instance; the one each reload of the
// scene creates loads the table again (so a new choice of language shows)
// and then removes its own object.
//
// The language is the stored "_language" when it names a shipped language
// (letters only, with a file under Languages/), else defaultLang: "tr" on a
// Turkish device, "en" otherwise.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/component.h"
#include "presentation/language_file.h"

namespace presentation {

class GameMultiLang : public engine::ComponentOf<GameMultiLang> {
 public:
  static constexpr const char* kTypeName = "GameMultiLang";
  static inline GameMultiLang* Instance = nullptr;
  // Key to text, for every label; emptied and filled by each load.
  static inline TranslationTable Fields;
  // The code of the language the last load used (by whichever component made it).
  static inline std::string Language;

  std::string defaultLang = "en";

  // The text for key; for a missing key an error is logged and the text is
  // empty. The reference stays valid until the table is loaded again.
  static const std::string& GetTraduction(const std::string& key);

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadLanguage();
  std::string ChosenLanguage();
};

// Preference entries of the player's choice.
inline constexpr const char* kLanguagePref = "_language";
inline constexpr const char* kLanguageIndexPref = "_language_index";

}  // namespace presentation
