// A drop-down whose options are rich text (markup as in markup.h); otherwise
// it behaves as the plain Dropdown.
#pragma once

#include "engine/widgets/dropdown.h"

namespace engine {

class RichTextDropdown : public ComponentOf<RichTextDropdown, DropdownBase> {
 public:
  static constexpr const char* kTypeName = "RichTextDropdown";
  RichTextDropdown() : ComponentOf(true) {}
};

}  // namespace engine
