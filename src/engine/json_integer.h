// Whole numbers read from JSON by their value. The parser keeps a number
// above the largest signed 64-bit one as unsigned, and a read of such a
// number as a signed or narrower type wraps it (18446744073709551615 would
// be -1, 4294967299 would be 3 as a 32-bit number): here a number is taken
// only when its value lies in the range asked for, and a decimal is not a
// whole number.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// The whole number v holds when it is one from lo to hi; nullopt otherwise (for any other kind of value too).
// Works for nlohmann::json and nlohmann::ordered_json alike.
template <class Int, class Json>
std::optional<Int> WholeNumberIn(const Json& v, Int lo = std::numeric_limits<Int>::min(),
                                 Int hi = std::numeric_limits<Int>::max()) {
  static_assert(std::numeric_limits<Int>::is_integer && std::numeric_limits<Int>::is_signed && sizeof(Int) <= 8);
  if (v.is_number_unsigned()) {
    const auto n = v.template get<std::uint64_t>();
    if (hi < 0 || n > static_cast<std::uint64_t>(hi) || static_cast<std::int64_t>(n) < lo) return std::nullopt;
    return static_cast<Int>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.template get<std::int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return static_cast<Int>(n);
  }
  return std::nullopt;
}

}  // namespace engine
