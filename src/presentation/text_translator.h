// Shows the translation of key on the plain label of its object, fetched
// once when it first runs.
#pragma once

#include <string>

#include "engine/component.h"

namespace presentation {

class TextTranslator : public engine::ComponentOf<TextTranslator> {
 public:
  static constexpr const char* kTypeName = "TextTranslator";

  std::string key;

  void Start() override;
};

}  // namespace presentation
