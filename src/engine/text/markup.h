// The small markup of rich-text labels:
//   <b> </b>                 bold
//   <i> </i>                 italic
//   <color=#RRGGBB> </color> text colour
//   <size=N> </size>         font size in interface units (0 < N <= 1000)
// Tags nest; a closing tag ends the innermost open one of its kind and does
// nothing when none is open. Anything else between '<' and '>' is no tag and
// shows as text, '<' included. Tag names and hex digits ignore case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct TextStyle {
  float size = 48;
  bool bold = false;
  bool italic = false;
  Color color;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledChar {
  char32_t codePoint;
  uint16_t style;  // index into the styles
};

class MarkupParser {
 public:
  // Decodes UTF-8 text into characters and the styles they use; styles[0] is
  // always base. With markup off every character is text.
  void Parse(std::string_view text, const TextStyle& base, bool markup, std::vector<StyledChar>& chars,
             std::vector<TextStyle>& styles);

 private:
  bool ApplyTag(std::string_view tag);
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int bold_ = 0, italic_ = 0;
};

// A label's text as words to read out or show plainly (a screen reader's name, the driver's checks): all
// between '<' and '>' left out, line breaks as spaces.
std::string PlainText(std::string_view shown);

}  // namespace engine
