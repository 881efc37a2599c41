/*
 * Turns label text with inline tags into a flat list of characters, each pointing at an entry in a
 * table of distinct styles. Parse walks the text once. At each '<' it offers the tag to ApplyTag,
 * which updates the bold and italic depths and the colour and size stacks, and Parse then derives
 * the current style from them. That state is reset at the start of Parse, so one parser can serve
 * many texts. PlainText is separate: it strips by brackets alone and does not check the tag.
 */
#include "engine/text/markup.h"

#include <algorithm>

#include "engine/utf8.h"

namespace engine {

namespace {

constexpr size_t kLongestTag = 24;  // "<color=#RRGGBB>" and "<size=1000.5>" fit with room

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
  c = Lower(c);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseHexColor(std::string_view s, Color& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  int value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const int d = HexDigit(s[i]);
    if (d < 0) return false;
    // Six digits reach at most 0xFFFFFF, so the int cannot overflow.
    value = value * 16 + d;
  }
  out = Color::Rgb(value);
  return true;
}

// Digits with an optional fraction: "36", "36.5".
bool ParseSize(std::string_view s, float& out) {
  // scale stays 0 until the dot, then holds the last digit's place value: "36.5" gives 36, then
  // adds 5 * 0.1. A second dot fails the digit check.
  float value = 0, scale = 0;
  bool digits = false;
  for (char c : s) {
    if (c == '.' && scale == 0) {
      scale = 1;
      continue;
    }
    if (c < '0' || c > '9') return false;
    digits = true;
    if (scale > 0) {
      scale *= 0.1f;
      value += static_cast<float>(c - '0') * scale;
    } else {
      value = value * 10 + static_cast<float>(c - '0');
    }
  }
  if (!digits || value <= 0 || value > 1000) return false;
  out = value;
  return true;
}

}  // namespace

// False leaves the state untouched, and Parse then shows the tag as text. A closing tag with
// nothing open still returns true, so it is hidden.
bool MarkupParser::ApplyTag(std::string_view tag) {
  if (EqualsNoCase(tag, "b")) return ++bold_, true;
  if (EqualsNoCase(tag, "/b")) return bold_ = std::max(0, bold_ - 1), true;
  if (EqualsNoCase(tag, "i")) return ++italic_, true;
  if (EqualsNoCase(tag, "/i")) return italic_ = std::max(0, italic_ - 1), true;
  if (EqualsNoCase(tag, "/color")) {
    if (!colors_.empty()) colors_.pop_back();
    return true;
  }
  if (EqualsNoCase(tag, "/size")) {
    if (!sizes_.empty()) sizes_.pop_back();
    return true;
  }
  if (StartsWithNoCase(tag, "color=")) {
    Color c;
    if (!ParseHexColor(tag.substr(6), c)) return false;
    colors_.push_back(c);
    return true;
  }
  if (StartsWithNoCase(tag, "size=")) {
    float size = 0;
    if (!ParseSize(tag.substr(5), size)) return false;
    sizes_.push_back(size);
    return true;
  }
  return false;
}

void MarkupParser::Parse(std::string_view text, const TextStyle& base, bool markup, std::vector<StyledChar>& chars,
                         std::vector<TextStyle>& styles) {
  chars.clear();
  styles.clear();
  styles.push_back(base);
  colors_.clear();
  sizes_.clear();
  bold_ = italic_ = 0;
  uint16_t current = 0;
  for (size_t i = 0; i < text.size();) {
    if (markup && text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && close - i <= kLongestTag &&
          ApplyTag(text.substr(i + 1, close - i - 1))) {
        // Starting from base each time lets a closing tag fall back to the enclosing value; </b>
        // cannot undo a bold base.
        TextStyle style = base;
        style.bold = base.bold || bold_ > 0;
        style.italic = base.italic || italic_ > 0;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        // Equal styles share an entry: "a<b>b</b>c" gets indices 0, 1, 0. When none is found,
        // current is already the index the new entry will take.
        const auto found = std::find(styles.begin(), styles.end(), style);
        current = static_cast<uint16_t>(found - styles.begin());
        if (found == styles.end()) {
          if (styles.size() < 0xFFFF)
            styles.push_back(style);
          else
            current = 0;  // more styles than any text needs: the rest take the base style
        }
        i = close + 1;
        continue;
      }
    }
    // A '<' that opens no valid tag also lands here. DecodeUtf8 has to advance i, as nothing else
    // does for text.
    chars.push_back({DecodeUtf8(text, i), current});
  }
}

std::string PlainText(std::string_view shown) {
  std::string out;
  bool inTag = false;
  for (char ch : shown) {
    if (ch == '<') inTag = true;
    if (!inTag) out += ch == '\n' ? ' ' : ch;
    // Cleared only after the append above, so the closing '>' is dropped too.
    if (ch == '>') inTag = false;
  }
  return out;
}

}  // namespace engine
