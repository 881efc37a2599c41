// Fuzz inputs that reach a reader's limits from a few bytes. An input that
// begins with 'R' is a pattern: two bytes of count (little-endian, at most
// kMostRepeats), then a head, an item and a tail parted by '\x01'; it stands
// for the head, the item count times (joined by the separator) and the tail,
// so that an item of a kilobyte makes a document of a mebibyte, and a short
// one a list of thousands. Any other input is the document itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

inline constexpr size_t kMostRepeats = 4096;
inline constexpr size_t kMostExpandedBytes = size_t{8} << 20;

inline std::string Expand(const uint8_t* data, size_t size, char separator) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 3 || input[0] != 'R') return std::string(input);
  size_t count = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8;
  if (count > kMostRepeats) count = kMostRepeats;
  const std::string_view rest = input.substr(3);
  const size_t a = rest.find('\x01');
  const size_t b = a == std::string_view::npos ? a : rest.find('\x01', a + 1);
  if (b == std::string_view::npos) return std::string(input);
  const std::string_view head = rest.substr(0, a), item = rest.substr(a + 1, b - a - 1), tail = rest.substr(b + 1);
  if (count > 0 && item.size() + 1 > (kMostExpandedBytes - head.size() - tail.size()) / count) return std::string(input);
  std::string out(head);
  out.reserve(head.size() + count * (item.size() + 1) + tail.size());
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += separator;
    out += item;
  }
  out += tail;
  return out;
}

}  // namespace fuzzing
