/*
 * Draws 16 random bytes, stamps the version and variant bits into two of them and prints them as
 * hexadecimal.
 */
#include "engine/guid.h"

#include <array>
#include <cstdint>

namespace engine {

std::string NewGuid(Random& random) {
  std::array<uint8_t, 16> bytes{};
  for (auto& b : bytes) b = static_cast<uint8_t>(random.Range(0, 256));
  // The low half stays random: 0xAB becomes 0x4B.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before these bytes split the 16 into 4-2-2-2-6, two digits each.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
  return out;
}

}  // namespace engine
