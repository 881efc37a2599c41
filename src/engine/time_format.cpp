/*
 * Keeps a locale object and a strftime pattern together, so that LongTime writes with both. The
 * constructor takes them from the environment, and Fix replaces the pair.
 */
#include "engine/time_format.h"

#include <langinfo.h>

#include <ctime>

namespace engine {

TimeFormat::TimeFormat() {
  locale_ = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (!locale_) locale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  const char* format = locale_ ? nl_langinfo_l(T_FMT, locale_) : nullptr;
  // A locale with no time format, or none at all, falls back to the 24-hour pattern.
  pattern_ = format && *format ? format : "%H:%M:%S";
}

TimeFormat::~TimeFormat() {
  if (locale_) freelocale(locale_);
}

void TimeFormat::Fix(std::string pattern) {
  if (locale_) freelocale(locale_);
  locale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  pattern_ = std::move(pattern);
}

std::string TimeFormat::LongTime(const LocalDateTime& t) const {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  char text[128];
  // strftime returns 0 when the result doesn't fit the buffer, which makes the returned string
  // empty.
  const size_t n = locale_ ? strftime_l(text, sizeof text, pattern_.c_str(), &tm, locale_)
                           : std::strftime(text, sizeof text, pattern_.c_str(), &tm);
  return std::string(text, n);
}

}  // namespace engine
