// Prints the save files' text of a spread of floats, one a line: every 7919th bit pattern of each sign and
// each power of two with its neighbours. tools/web/check_same_output.sh builds it for the desktop and for
// the browser and compares the two.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "records/float_text.h"

namespace {

void Print(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return;
  std::string text;
  records::AppendShortestFloat(text, value);
  std::puts(text.c_str());
}

}  // namespace

int main() {
  for (uint64_t bits = 0; bits < 0x7f800000u; bits += 7919) {
    Print(static_cast<uint32_t>(bits));
    Print(static_cast<uint32_t>(bits) | 0x80000000u);
  }
  for (uint32_t exponent = 1; exponent < 255; ++exponent)
    for (const uint32_t below : {0u, 1u, 2u}) {
      Print((exponent << 23) + below);
      Print((exponent << 23) - below);
    }
  return 0;
}
