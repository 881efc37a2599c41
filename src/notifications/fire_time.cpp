/*
 * Turns a delay and its unit into a date by one of two routes: fixed-length units become
 * milliseconds, months and years become calendar months. A delay out of range or a date that can't
 * be represented gives nothing and a reason in error.
 */
#include "notifications/fire_time.h"

namespace notifications {

std::optional<engine::LocalDateTime> FireTime(const engine::LocalDateTime& now, records::NotificationTimeFormat unit,
                                              int32_t time, std::string& error) {
  using F = records::NotificationTimeFormat;
  int64_t msPerUnit = 0;
  int64_t months = 0;
  switch (unit) {
    case F::MILISECONDS: msPerUnit = 1; break;
    case F::SECONDS: msPerUnit = 1000; break;
    case F::MINUTES: msPerUnit = 60'000; break;
    case F::HOURS: msPerUnit = 3'600'000; break;
    case F::DAYS: msPerUnit = 86'400'000; break;
    case F::MONTHS:
      if (time < -120000 || time > 120000) {
        error = "a delay of " + std::to_string(time) + " months is beyond 120000 either way";
        return std::nullopt;
      }
      months = time;
      break;
    case F::YEARS:
      if (time < -10000 || time > 10000) {
        error = "a delay of " + std::to_string(time) + " years is beyond 10000 either way";
        return std::nullopt;
      }
      months = 12LL * time;
      break;
    default:
      return engine::LocalDateTime{};
  }
  // msPerUnit still at 0 means a calendar unit. The product is 64-bit: even the largest int32
  // count of days, about 1.9e17 ms, fits.
  const auto fire = msPerUnit ? engine::AddMilliseconds(now, msPerUnit * time) : engine::AddMonths(now, months);
  if (!fire) error = "the fire time falls outside the years 1 to 9999";
  return fire;
}

}  // namespace notifications
