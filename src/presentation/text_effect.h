// Moves the letters of a rich-text label every frame. Each frame starts from
// the label's unmoved geometry (it is rebuilt first), so offsets never add up.
//   SWING:  the letters ride a wave running along the line; strength is the
//           amplitude in x and y, in the label's units. Characters that draw
//           nothing are skipped.
//   WOBBLE: each character, drawn or not, shifts by (sin(strength.x (t + i)),
//           cos(strength.y (t + i))); strength is the angular speed in radians
//           per second. Each character moves within its own material's mesh.
// Any other effectType does nothing. A character whose four vertices would
// lie past the end of its vertex array is left alone.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class RichTextLabel;
struct TextMesh;
}  // namespace engine

namespace presentation {

enum class EffectType : int { SWING = 0, WOBBLE = 1 };

class TextEffect : public engine::ComponentOf<TextEffect> {
 public:
  static constexpr const char* kTypeName = "TextEffect";

  engine::RichTextLabel* textComponent = nullptr;
  EffectType effectType = EffectType::SWING;
  engine::Vec2 strength{0, 0};

  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  void Swing(float t);
  void WobbleFrame(float t);
  engine::Vec2 Wobble(float time) const;

  engine::TextMesh* mesh = nullptr;
  std::vector<engine::Vec3> vertices;
};

}  // namespace presentation
