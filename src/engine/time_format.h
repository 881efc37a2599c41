// The device culture's long time format: how the time of day is written in
// the language and region the device is set to. On this desktop build that is
// the time format (LC_TIME) of the locale the environment names (LC_ALL, then
// LC_TIME, then LANG), with that locale's names for AM and PM. Tests fix the
// pattern to play a device of another culture.
#pragma once

#include <locale.h>

#include <string>

#include "engine/calendar.h"

namespace engine {

class TimeFormat {
 public:
  TimeFormat();  // from the environment; the C locale when it names none that is installed
  ~TimeFormat();
  TimeFormat(const TimeFormat&) = delete;
  TimeFormat& operator=(const TimeFormat&) = delete;

  // strftime's conversions: "%H:%M:%S" (24-hour cultures), "%I:%M:%S %p", ...
  const std::string& pattern() const { return pattern_; }
  // From now on the time is written with this pattern and the C locale's names.
  void Fix(std::string pattern);
  // The time of day of the reading in the long time format.
  std::string LongTime(const LocalDateTime& t) const;

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
  std::string pattern_;
};

}  // namespace engine
