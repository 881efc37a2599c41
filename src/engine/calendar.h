// Dates and times of day as the device's local clock reads them: the
// proleptic Gregorian calendar from 1 January of year 1 to the end of 9999,
// no time zone, every day 24 hours long. Arithmetic either lands inside that
// range or gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
  // The default value is the zero date: midnight at the start of 1 January of year 1.
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;

  auto operator<=>(const LocalDateTime&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Every field in its range, the year from 1 to 9999.
bool IsValid(const LocalDateTime& t);

// Milliseconds from the zero date to a valid reading (a later reading gives a larger number).
int64_t MillisecondsSinceZero(const LocalDateTime& t);
// The reading plus (or minus) a number of milliseconds of clock time.
std::optional<LocalDateTime> AddMilliseconds(const LocalDateTime& t, int64_t milliseconds);
// The month moves by months (the year carrying over); the day of the month and
// the time of day stay, except that a day past the end of the target month
// becomes its last day (31 January plus one month is 28 or 29 February).
std::optional<LocalDateTime> AddMonths(const LocalDateTime& t, int64_t months);

// "2024-03-31T14:05:09.007", and back (nothing for any other text).
std::string ToIsoText(const LocalDateTime& t);
std::optional<LocalDateTime> ParseIsoText(std::string_view text);

}  // namespace engine
