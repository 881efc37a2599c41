#include "presentation/text_effect.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/text/rich_text_label.h"

namespace presentation {

namespace {

// Whether the four vertices from first on lie inside an array of size n.
bool OwnsQuad(int first, size_t n) { return first >= 0 && static_cast<size_t>(first) + 3 < n; }

}  // namespace

engine::Vec2 TextEffect::Wobble(float time) const {
  return {std::sin(strength.x * time), std::cos(strength.y * time)};
}

void TextEffect::Update() {
  if (!textComponent) return;
  const float t = engine().time().time;
  switch (effectType) {
    case EffectType::SWING:
      Swing(t);
      break;
    case EffectType::WOBBLE:
      WobbleFrame(t);
      break;
    default:
      break;  // an unknown effect leaves the label as it is
  }
}

void TextEffect::Swing(float t) {
  textComponent->ForceMeshUpdate();
  engine::TextInfo& info = textComponent->textInfo();
  for (int i = 0; i < info.characterCount(); ++i) {
    const engine::CharacterInfo& ci = info.characterInfo[i];
    if (!ci.isVisible) continue;
    if (ci.materialReferenceIndex < 0 || ci.materialReferenceIndex >= info.materialCount()) continue;
    std::vector<engine::Vec3>& v = info.meshInfo[ci.materialReferenceIndex].vertices;
    if (!OwnsQuad(ci.vertexIndex, v.size())) continue;
    for (int k = 0; k < 4; ++k) {
      engine::Vec3& p = v[ci.vertexIndex + k];
      const float phase = p.x * 0.01f + 2.0f * t;
      p = {p.x + strength.x * std::sin(phase), p.y + strength.y * std::cos(phase), p.z};
    }
  }
  for (int m = 0; m < info.materialCount(); ++m) {
    engine::MeshInfo& mi = info.meshInfo[m];
    mi.mesh.vertices = mi.vertices;
    textComponent->UpdateGeometry(mi.mesh, m);
  }
}

// The main mesh first, as the effect was made for, then the meshes of any
// other material (bold or sized runs), whose characters' vertex indices
// name vertices of their own mesh rather than of the main one.
void TextEffect::WobbleFrame(float t) {
  textComponent->ForceMeshUpdate();
  engine::TextInfo& info = textComponent->textInfo();
  for (int m = 0; m < info.materialCount(); ++m) {
    mesh = m == 0 ? &textComponent->mesh() : &info.meshInfo[m].mesh;
    vertices = mesh->vertices;
    for (int i = 0; i < info.characterCount(); ++i) {
      const engine::CharacterInfo& ci = info.characterInfo[i];
      if (ci.materialReferenceIndex != m || !OwnsQuad(ci.vertexIndex, vertices.size())) continue;
      const engine::Vec2 offset = Wobble(t + static_cast<float>(i));
      for (int k = 0; k < 4; ++k) {
        engine::Vec3& p = vertices[ci.vertexIndex + k];
        p = {p.x + offset.x, p.y + offset.y, p.z};
      }
    }
    mesh->vertices = vertices;
    textComponent->UpdateGeometry(*mesh, m);
  }
}

void TextEffect::OnCloned(const engine::CloneMap& map) {
  if (!textComponent) return;
  const auto it = map.find(&textComponent->object());
  if (it != map.end()) textComponent = it->second->GetComponent<engine::RichTextLabel>();
}

}  // namespace presentation
