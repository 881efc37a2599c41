/*
 * Splits one reading of the system clock into local calendar fields, unless a fixed reading is
 * set.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalDateTime Clock::Now() const {
  if (fixed_) return *fixed_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // A leap second, 60, becomes 59 to satisfy IsValid; before 1970 the remainder can be negative,
  // so -250 becomes 750.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec == 60 ? 59 : local.tm_sec,  static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

}  // namespace engine
