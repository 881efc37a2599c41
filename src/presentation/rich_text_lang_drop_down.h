// The language chooser on a rich-text drop-down.
#pragma once

#include "engine/text/rich_text_dropdown.h"
#include "presentation/language_chooser.h"

namespace presentation {

class RichTextLangDropDown : public LanguageChooser<RichTextLangDropDown, engine::RichTextDropdown> {
 public:
  static constexpr const char* kTypeName = "RichTextLangDropDown";
};

}  // namespace presentation
