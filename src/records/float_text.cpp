#include "records/float_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace records {
namespace {

// A decimal d.ddd times ten to the power of exponent: its digits without trailing zeros, and how many.
struct Decimal {
  uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
};

int CountDigits(uint64_t n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

// Brings a decimal to its shortest digit string (no trailing zeros).
Decimal Normalised(uint64_t digits, int exponent) {
  Decimal d;
  while (digits >= 10 && digits % 10 == 0) digits /= 10;
  d.digits = digits;
  d.count = CountDigits(digits);
  d.exponent = exponent;
  return d;
}

bool ReadsBackAs(uint64_t digits, int powerOfTen, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(digits), powerOfTen);
  return std::strtof(text, nullptr) == value;
}

// printf's correctly rounded digits of value (the nearest decimal of that many significant digits) and
// the power of ten of the first one.
void Rounded(float value, int precision, uint64_t& digits, int& exponent) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));  // d[.ddd]e±XX
  digits = 0;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<uint64_t>(*p - '0');
  exponent = std::atoi(p + 1);
}

// The shortest decimal that reads back as value (positive, finite, not zero); among the shortest, the
// nearest to value. For each length the correctly rounded digits are the nearest; when they fall just
// outside the values that read back (on the narrow side of a power of two), the neighbour one unit away on
// the other side may still read back.
Decimal Shortest(float value) {
  uint64_t digits = 0;
  int exponent = 0;
  for (int precision = 1; precision < 9; ++precision) {
    Rounded(value, precision, digits, exponent);
    const int unitPower = exponent - (precision - 1);  // the power of ten of the last digit
    if (ReadsBackAs(digits, unitPower, value)) return Normalised(digits, exponent);
    for (const uint64_t neighbour : {digits - 1, digits + 1}) {
      if (neighbour == 0 || !ReadsBackAs(neighbour, unitPower, value)) continue;
      // The neighbour may have one digit fewer or more (100 - 1, 999 + 1).
      return Normalised(neighbour, exponent + CountDigits(neighbour) - precision);
    }
  }
  Rounded(value, 9, digits, exponent);  // nine significant digits always read back
  return Normalised(digits, exponent);
}

std::string DigitText(uint64_t digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(digits));
  return text;
}

// Without an exponent. A whole number is written exactly (8589973504, not 8589973000: as short, and
// nearer); only whole numbers have their shortest digits end at or before the decimal point.
std::string Plain(const Decimal& d, float value) {
  const std::string digits = DigitText(d.digits);
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + digits;
  if (d.exponent >= d.count - 1) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  const size_t whole = static_cast<size_t>(d.exponent) + 1;
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string WithExponent(const Decimal& d) {
  const std::string digits = DigitText(d.digits);
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

}  // namespace

void AppendShortestFloat(std::string& out, float value) {
  if (std::signbit(value)) out += '-';
  value = std::fabs(value);
  if (value == 0.0f) {
    out += '0';
    return;
  }
  const Decimal d = Shortest(value);
  const std::string plain = Plain(d, value), withExponent = WithExponent(d);
  out += plain.size() <= withExponent.size() ? plain : withExponent;
}

}  // namespace records
