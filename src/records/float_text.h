// How the save files write a decimal: the shortest text that reads back as the same 32-bit float, in the
// notation (plain or with an exponent) that is the shorter of the two, plain on a tie: 0.5, -80, 1e+20,
// 1e-05, 123456.79, 3.4028235e+38. The same text on every build (desktop and browser), so the saves of one
// play are byte for byte the same; it is the notation of std::to_chars(float) without a format. Only for
// finite values.
#pragma once

#include <string>

namespace records {

void AppendShortestFloat(std::string& out, float value);

}  // namespace records
