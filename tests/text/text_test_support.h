// Rich-text labels on a bare engine with the null graphics backend, whose
// fixed metrics make positions easy to work out: at font size S (scale 1)
// every glyph advances 0.6 S, its ink spans x 0.05 S to 0.55 S and y 0 to
// 0.7 S above the baseline; the ascent is 0.8 S and a line is S high.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/utf8.h"
#include "support/engine_fixture.h"

namespace cqtest {

class RichTextTest : public EngineTest {
 protected:
  // A label (rich-text, or plain with engine::Label) whose rectangle is (0, 0) to size in its own frame.
  template <class Label = engine::RichTextLabel>
  Label& AddLabel(const std::string& text, engine::Vec2 size = {200, 100}, float fontSize = 10,
                  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft) {
    auto& o = scene().CreateObject("Label" + std::to_string(scene().roots().size()));
    o.rect.pivot = {0, 0};
    o.rect.sizeDelta = size;
    auto& label = o.AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.SetText(text);
    return label;
  }

  static std::string Utf8(char32_t c) {
    std::string s;
    engine::AppendUtf8(s, c);
    return s;
  }
  // The characters as laid out, as UTF-8.
  static std::string Characters(const engine::TextInfo& info) {
    std::string s;
    for (const auto& c : info.characterInfo) engine::AppendUtf8(s, c.character);
    return s;
  }
  static std::vector<std::string> Lines(const engine::TextInfo& info) {
    std::vector<std::string> lines;
    for (const auto& l : info.lineInfo) {
      std::string s;
      for (int i = l.firstCharacterIndex; i < l.firstCharacterIndex + l.characterCount; ++i)
        engine::AppendUtf8(s, info.characterInfo[i].character);
      lines.push_back(s);
    }
    return lines;
  }
};

}  // namespace cqtest
