// What a screen reader says for a control, in the player's language, kept on
// the object's AccessibleLabel (put one on it too): the translation of key, where {0}, {1}, ...
// stand for the texts the objects of texts show now (a count, a dish's name);
// without a key, those texts joined by commas (the empty ones left out).
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class AccessibleLabel;
class Object;
}  // namespace engine

namespace presentation {

// The text an object's label shows now, without markup and on one line, or what a screen reader says for it
// ("" for none, or while inactive).
std::string ShownTextOf(const engine::Object* o);
// The translation of key with {0}, {1}, ... replaced by values.
std::string SpokenText(const std::string& key, const std::vector<std::string>& values);

class SpokenName : public engine::ComponentOf<SpokenName> {
 public:
  static constexpr const char* kTypeName = "SpokenName";

  std::string key;
  std::vector<engine::Object*> texts;

  void Awake() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  engine::AccessibleLabel* label_ = nullptr;
};

}  // namespace presentation
