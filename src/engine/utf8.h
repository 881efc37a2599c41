// UTF-8 decoding for text layout. Invalid bytes decode as U+FFFD, one a byte.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes the code point at s[i] and moves i past it.
char32_t DecodeUtf8(std::string_view s, size_t& i);
std::u32string DecodeUtf8(std::string_view s);
bool IsValidUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
