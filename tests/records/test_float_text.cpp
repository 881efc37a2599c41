// Decimals in the save files: the text of a float must never change between versions or builds (a browser's
// save is byte for byte the desktop's), and must read back as the same float.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "records/float_text.h"
#include "records/record_json.h"

namespace {

using records::AppendShortestFloat;

std::string SavedVolume(float volume) {
  records::GameData record;
  record.volume = volume;
  const std::string text = records::ToJson(record);
  const size_t start = text.find("\"volume\":") + 9;
  return text.substr(start, text.find(',', start) - start);
}

// The texts the desktop build has always written. Hard cases of shortest printing among them: the nearest
// digits falling outside what reads back on the narrow side of a power of two, ties broken to even, whole
// numbers too long for their digits, the largest and smallest floats.
TEST(FloatText, SavedDecimalsKeepTheirText) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {0.5f, "0.5"},
      {-80.0f, "-80.0"},
      {1.0f, "1.0"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.33333334"},
      {-12.25f, "-12.25"},
      {100.0f, "100.0"},
      {200.0f, "200.0"},
      {65504.0f, "65504.0"},
      {1e7f, "1e+07"},
      {1e15f, "1e+15"},
      {1e16f, "1e+16"},
      {123456.79f, "123456.79"},
      {123456789.0f, "123456792.0"},
      {16777216.0f, "16777216.0"},
      {33554436.0f, "33554436.0"},
      {67131496.0f, "67131496.0"},
      {8.589973e9f, "8589973504.0"},
      {5.3399997e9f, "5339999744.0"},
      {2097152.25f, "2097152.2"},
      {4103.9003f, "4103.9004"},
      {0.001f, "0.001"},
      {0.0001f, "1e-04"},
      {1e-5f, "1e-05"},
      {0.0010310042f, "0.0010310042"},
      {0.007812537f, "0.007812537"},
      {2.8823261e17f, "2.882326e+17"},
      {9.2234038e17f, "9.223404e+17"},
      {2.816025e14f, "2.816025e+14"},
      {9.223372e18f, "9.223372e+18"},
      {1.5846085e29f, "1.5846086e+29"},
      {1.18697724e20f, "1.18697725e+20"},
      {7.038531e-26f, "7.038531e-26"},
      {1.00014165e-36f, "1.00014165e-36"},
      {1.9310392e-38f, "1.9310392e-38"},
      {6.0898e-39f, "6.0898e-39"},
      {-2.47e-43f, "-2.47e-43"},
      {0x1p-96f, "1.2621775e-29"},
      {0x1p87f, "1.5474251e+26"},
      {0x1p90f, "1.2379401e+27"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedVolume(c.value), c.text) << "for " << c.value;
}

// Floats across the whole range: every 9973rd bit pattern of each sign, and each power of two with its
// neighbours (where the values that read back are lopsided).
std::vector<float> SpreadOfFloats() {
  std::vector<float> values;
  auto add = [&](uint32_t bits) {
    const float v = std::bit_cast<float>(bits);
    if (std::isfinite(v)) values.push_back(v);
  };
  for (uint64_t bits = 0; bits < 0x7f800000u; bits += 9973) {
    add(static_cast<uint32_t>(bits));
    add(static_cast<uint32_t>(bits) | 0x80000000u);
  }
  for (uint32_t exponent = 1; exponent < 255; ++exponent)
    for (uint32_t near : {0u, 1u, 2u, 0x7fffffu, 0x7ffffeu}) add((exponent << 23 | near) - (near > 2 ? 0x800000u : 0));
  return values;
}

TEST(FloatText, ShortestTextReadsBackAsTheSameFloat) {
  for (const float v : SpreadOfFloats()) {
    std::string text;
    AppendShortestFloat(text, v);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // Where the standard library prints floats, the text is exactly its shortest text.
    char expected[64];
    const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
    ASSERT_EQ(text, std::string(expected, end)) << "for bits " << std::hex << std::bit_cast<uint32_t>(v);
#endif
  }
}

}  // namespace
