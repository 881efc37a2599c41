// Fire times: clock time for milliseconds to days, calendar months with the
// day clamped to the month's end for months and years, the bounds of the two
// calendar units, the years 1 to 9999, and the zero date for an unknown unit.
#include <gtest/gtest.h>

#include <climits>

#include "notifications/fire_time.h"

namespace {

using engine::LocalDateTime;
using F = records::NotificationTimeFormat;

// One row: the start, the unit and amount, and either the expected time or, with no time, a piece
// of the expected reason.
struct Case {
  LocalDateTime now;
  F unit;
  int32_t time;
  std::optional<LocalDateTime> fire;  // nothing: an error
  const char* error = "";             // part of its reason
};

// The last day of a 31-day month in a leap year, so that adding months has to clamp the day; the 7
// milliseconds show whether the fraction is carried along.
constexpr LocalDateTime kNow{2024, 3, 31, 14, 5, 9, 7};

TEST(FireTime, FollowsTheUnitsRules) {
  // The month bounds can be checked by counting months from year 0: March 2024 is 2024 * 12 + 2 =
  // 24290. Less 24278 that is 12, January of year 1; less 24279 it is 11, in year 0, and refused.
  // January of year 1 is 12, and 12 + 119987 = 119999 is December 9999. An amount of 120000 passes
  // the bound on amounts but lands past 9999, hence the other reason; 120001 fails the bound
  // itself. Units 7 and -1 lie outside the enum and still expect a date, not an error.
  const Case cases[] = {
      {kNow, F::MILISECONDS, 993, LocalDateTime{2024, 3, 31, 14, 5, 10, 0}},
      {kNow, F::MILISECONDS, INT32_MAX, LocalDateTime{2024, 4, 25, 10, 36, 32, 654}},
      {kNow, F::SECONDS, -10, LocalDateTime{2024, 3, 31, 14, 4, 59, 7}},
      {kNow, F::SECONDS, 0, kNow},
      {kNow, F::MINUTES, 30, LocalDateTime{2024, 3, 31, 14, 35, 9, 7}},
      {kNow, F::HOURS, 10, LocalDateTime{2024, 4, 1, 0, 5, 9, 7}},
      {kNow, F::DAYS, 1, LocalDateTime{2024, 4, 1, 14, 5, 9, 7}},
      {kNow, F::DAYS, -366, LocalDateTime{2023, 3, 31, 14, 5, 9, 7}},  // back over 29 February
      {kNow, F::DAYS, INT32_MAX, std::nullopt, "1 to 9999"},
      {kNow, F::MONTHS, 1, LocalDateTime{2024, 4, 30, 14, 5, 9, 7}},   // 31 March + 1 month
      {kNow, F::MONTHS, -1, LocalDateTime{2024, 2, 29, 14, 5, 9, 7}},
      {kNow, F::MONTHS, 11, LocalDateTime{2025, 2, 28, 14, 5, 9, 7}},
      {kNow, F::MONTHS, -24278, LocalDateTime{1, 1, 31, 14, 5, 9, 7}},
      {kNow, F::MONTHS, -24279, std::nullopt, "1 to 9999"},
      {kNow, F::MONTHS, 120000, std::nullopt, "1 to 9999"},
      {{1, 1, 1, 0, 0, 0, 0}, F::MONTHS, 119987, LocalDateTime{9999, 12, 1, 0, 0, 0, 0}},
      {kNow, F::MONTHS, 120001, std::nullopt, "beyond 120000"},
      {kNow, F::MONTHS, -120001, std::nullopt, "beyond 120000"},
      {{2024, 2, 29, 8, 0, 0, 0}, F::YEARS, 1, LocalDateTime{2025, 2, 28, 8, 0, 0, 0}},  // 29 February + 1 year
      {{2024, 2, 29, 8, 0, 0, 0}, F::YEARS, 4, LocalDateTime{2028, 2, 29, 8, 0, 0, 0}},
      {kNow, F::YEARS, -2023, LocalDateTime{1, 3, 31, 14, 5, 9, 7}},
      {kNow, F::YEARS, -2024, std::nullopt, "1 to 9999"},
      {kNow, F::YEARS, 7975, LocalDateTime{9999, 3, 31, 14, 5, 9, 7}},
      {kNow, F::YEARS, 7976, std::nullopt, "1 to 9999"},
      {{1, 6, 1, 0, 0, 0, 0}, F::YEARS, 10000, std::nullopt, "1 to 9999"},
      {kNow, F::YEARS, 10001, std::nullopt, "beyond 10000"},
      {kNow, F::YEARS, -10001, std::nullopt, "beyond 10000"},
      {{9999, 12, 31, 23, 59, 59, 999}, F::MILISECONDS, 1, std::nullopt, "1 to 9999"},
      {{1, 1, 1, 0, 0, 0, 0}, F::MILISECONDS, -1, std::nullopt, "1 to 9999"},
      {kNow, static_cast<F>(7), 30, LocalDateTime{}},  // unit 7: the zero date
      {kNow, static_cast<F>(-1), 30, LocalDateTime{1, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // New for each row, so a reason left by an earlier failure cannot satisfy a later one.
    std::string error;
    const auto fire = notifications::FireTime(c.now, c.unit, c.time, error);
    const std::string what = engine::ToIsoText(c.now) + " + " + std::to_string(c.time) + " of unit " +
                             std::to_string(static_cast<int>(c.unit));
    // Comparing the optionals checks both at once: whether there is a time and which one it is.
    EXPECT_EQ(fire, c.fire) << what << (fire ? " gave " + engine::ToIsoText(*fire) : " failed: " + error);
    // The reason is looked at only where a failure is expected, and only for the part named in the
    // row, so its wording may change around it.
    if (!c.fire) {
      EXPECT_NE(error.find(c.error), std::string::npos) << what << ": " << error;
    }
  }
}

}  // namespace
