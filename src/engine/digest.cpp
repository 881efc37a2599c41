/*
 * Spells raw digest bytes as hexadecimal text, and offers one-call helpers that each build a
 * Digest for a single use.
 */
#include "engine/digest.h"

namespace engine {

std::string Digest::HexOf(const unsigned char* digest, size_t size) {
  static const char kHex[] = "0123456789abcdef";
  std::string text(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    // High half first: byte 0x3f becomes "3f".
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 15];
  }
  return text;
}

std::string Md5Hex(std::string_view bytes) { return Digest("MD5").Hex(bytes); }
std::string Sha1Hex(std::string_view bytes) { return Digest("SHA1").Hex(bytes); }

}  // namespace engine
