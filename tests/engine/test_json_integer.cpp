// Whole numbers read from JSON by their value: the ends of each range are
// taken, one past them is refused, and nothing wraps (neither the parser's
// unsigned numbers nor a read into a narrower type).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json_integer.h"

namespace {

TEST(WholeNumberIn, TakesANumberOnlyWithinItsRange) {
  struct Case {
    const char* json;
    std::optional<int64_t> asInt32, asInt64, asPosition;  // position: 0 to 6
  };
  const Case cases[] = {
      {"0", 0, 0, 0},
      {"6", 6, 6, 6},
      {"7", 7, 7, std::nullopt},
      {"-1", -1, -1, std::nullopt},
      {"2147483647", 2147483647, 2147483647, std::nullopt},
      {"2147483648", std::nullopt, 2147483648, std::nullopt},
      {"-2147483648", -2147483648LL, -2147483648LL, std::nullopt},
      {"-2147483649", std::nullopt, -2147483649LL, std::nullopt},
      {"4294967299", std::nullopt, 4294967299LL, std::nullopt},
      {"9223372036854775807", std::nullopt, INT64_MAX, std::nullopt},
      {"-9223372036854775808", std::nullopt, INT64_MIN, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
      {"3.0", std::nullopt, std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt, std::nullopt},
      {"\"3\"", std::nullopt, std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
  };
  auto widen = [](auto v) { return v ? std::optional<int64_t>(*v) : std::nullopt; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto plain = nlohmann::json::parse(c.json);
    const auto ordered = nlohmann::ordered_json::parse(c.json);
    EXPECT_EQ(widen(engine::WholeNumberIn<int32_t>(plain)), c.asInt32);
    EXPECT_EQ(widen(engine::WholeNumberIn<int32_t>(ordered)), c.asInt32);
    EXPECT_EQ(widen(engine::WholeNumberIn<int64_t>(plain)), c.asInt64);
    EXPECT_EQ(widen(engine::WholeNumberIn<int>(plain, 0, 6)), c.asPosition);
  }
}

}  // namespace
