// Shows the translation of key on the rich-text label of its object: fetched
// when it first runs and, with willUpdate set, again every frame, so that a
// key set later by other components shows at once. An empty key (none given
// yet) shows nothing and is not reported as missing.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class RichTextLabel;
}

namespace presentation {

class RichTextTranslator : public engine::ComponentOf<RichTextTranslator> {
 public:
  static constexpr const char* kTypeName = "RichTextTranslator";

  std::string key;
  bool willUpdate = false;

  void Start() override;
  void Update() override;

 private:
  void Fetch();
  engine::RichTextLabel* label_ = nullptr;
};

}  // namespace presentation
