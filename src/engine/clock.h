// The device's local clock: today's date and the time of day, with
// milliseconds. Tests and benchmarks fix it to one reading.
#pragma once

#include <optional>

#include "engine/calendar.h"

namespace engine {

class Clock {
 public:
  // The machine's local time, or the fixed reading.
  LocalDateTime Now() const;
  // Every later Now() gives this reading; nullopt lets the clock run again.
  void Fix(std::optional<LocalDateTime> reading) { fixed_ = reading; }

 private:
  std::optional<LocalDateTime> fixed_;
};

}  // namespace engine
