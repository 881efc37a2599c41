// The language chooser on a plain drop-down.
#pragma once

#include "engine/widgets/dropdown.h"
#include "presentation/language_chooser.h"

namespace presentation {

class LangDropDown : public LanguageChooser<LangDropDown, engine::Dropdown> {
 public:
  static constexpr const char* kTypeName = "LangDropDown";
};

}  // namespace presentation
