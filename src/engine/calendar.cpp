/*
 * Converts calendar readings to a count of days or milliseconds from the zero date and back, so
 * that arithmetic is done on plain integers. The conversions assume a valid date, so the Add
 * functions check their input with IsValid first, then check the range before building a result.
 * Adding months works on a month index instead, because months differ in length.
 */
#include "engine/calendar.h"

#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Days since 1 January of year 1 (day 0), for a valid date.
int64_t DayNumber(int y, int m, int d) {
  // Counting the year from March puts the leap day at the end.
  const int64_t year = m <= 2 ? y - 1 : y;
  const int64_t era = year / 400;  // year >= 0 here
  const int64_t yearOfEra = year - era * 400;
  // Days before the month, counted from March: April gives (153 * 1 + 2) / 5 = 31, May 61. January
  // of year 1 gives 306, which the final subtraction turns into day 0.
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 306;  // 306: from 1 March of year 0 to 1 January of year 1
}

void FromDayNumber(int64_t n, LocalDateTime& t) {
  const int64_t z = n + 306;
  const int64_t era = z / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year; without the last term, day
  // 146096, a 29 February, would give year 400 instead of 399.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  t.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
}

const int64_t kFirstMs = 0;
const int64_t kEndMs = DayNumber(10000, 1, 1) * kMsPerDay;  // the first instant past 9999

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the table index in bounds; the 0 also makes any day of such a month invalid.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const LocalDateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
         t.second >= 0 && t.second < 60 && t.millisecond >= 0 && t.millisecond < 1000;
}

int64_t MillisecondsSinceZero(const LocalDateTime& t) {
  return DayNumber(t.year, t.month, t.day) * kMsPerDay + ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 +
         t.millisecond;
}

std::optional<LocalDateTime> AddMilliseconds(const LocalDateTime& t, int64_t milliseconds) {
  if (!IsValid(t)) return std::nullopt;
  const int64_t ms = MillisecondsSinceZero(t);
  // Both terms are far from the limits of 64 bits: the range is about 3.2e14 ms.
  if (milliseconds < kFirstMs - ms || milliseconds >= kEndMs - ms) return std::nullopt;
  // Cannot overflow after the check above, and is never negative, so / and % split it into whole
  // days and time of day.
  const int64_t result = ms + milliseconds;
  LocalDateTime r;
  FromDayNumber(result / kMsPerDay, r);
  int64_t ofDay = result % kMsPerDay;
  r.millisecond = static_cast<int>(ofDay % 1000);
  ofDay /= 1000;
  r.second = static_cast<int>(ofDay % 60);
  ofDay /= 60;
  r.minute = static_cast<int>(ofDay % 60);
  r.hour = static_cast<int>(ofDay / 60);
  return r;
}

std::optional<LocalDateTime> AddMonths(const LocalDateTime& t, int64_t months) {
  if (!IsValid(t)) return std::nullopt;
  constexpr int64_t kMonthsInRange = 9999 * 12;
  // Refuses huge shifts before the sum below could overflow; none of them could land in range
  // anyway.
  if (months <= -kMonthsInRange || months >= kMonthsInRange) return std::nullopt;
  // 31 January 2024 plus 1 gives 2023 * 12 + 0 + 1 = 24277, so year 2024, month 2, and the day
  // drops to 29.
  const int64_t index = (t.year - 1) * 12LL + (t.month - 1) + months;  // months since January of year 1
  if (index < 0 || index >= kMonthsInRange) return std::nullopt;
  LocalDateTime r = t;
  r.year = static_cast<int>(index / 12 + 1);
  r.month = static_cast<int>(index % 12 + 1);
  const int last = DaysInMonth(r.year, r.month);
  if (r.day > last) r.day = last;
  return r;
}

std::string ToIsoText(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

std::optional<LocalDateTime> ParseIsoText(std::string_view text) {
  // Exactly the 23 characters that ToIsoText writes.
  static const char kShape[] = "dddd-dd-ddTdd:dd:dd.ddd";
  if (text.size() != sizeof kShape - 1) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // In the shape 'd' stands for any digit; every other character must match exactly, including
    // the capital T.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), number(20, 3)};
  // The shape alone lets through 2023-02-29 or month 13.
  if (!IsValid(t)) return std::nullopt;
  return t;
}

}  // namespace engine
