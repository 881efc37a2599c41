/*
 * Percent-encodes bytes in two passes over the text: one adds up the final size, the other writes
 * into the string after a single resize. "a b" needs 1 + 3 + 1 bytes and becomes "a%20b".
 */
#include "engine/url.h"

#include <array>

namespace engine {

namespace {

// Which bytes stay as they are: the unreserved characters of RFC 3986.
constexpr auto kUnreserved = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
  return table;
}();

}  // namespace

// The text must not be a view into out, since the resize may move out's storage.
void AppendPercentEncoded(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  size_t size = out.size();
  // char may be signed; without the cast, bytes from 0x80 up could index before the table.
  for (const char ch : text) size += kUnreserved[static_cast<unsigned char>(ch)] ? 1 : 3;
  const size_t at = out.size();
  out.resize(size);
  char* p = out.data() + at;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (kUnreserved[c]) {
      *p++ = ch;
    } else {
      *p++ = '%';
      *p++ = kHex[c >> 4];
      *p++ = kHex[c & 15];
    }
  }
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  AppendPercentEncoded(out, text);
  return out;
}

}  // namespace engine
