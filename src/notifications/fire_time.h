// When a notification fires: a delay in one of the units of
// NotificationTimeFormat added to the local clock reading.
//   MILISECONDS .. DAYS  time x 1, 1000, 60000, 3600000, 86400000 ms of clock time
//   MONTHS               time calendar months (the day clamped to the month's end);
//                        time within -120000 .. 120000
//   YEARS                12 x time calendar months; time within -10000 .. 10000
//   any other unit       the zero date (the earliest instant)
// The result must lie in the years 1 to 9999.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/calendar.h"
#include "records/game_data.h"

namespace notifications {

// Nothing, with the reason in error, when the time can't be represented.
std::optional<engine::LocalDateTime> FireTime(const engine::LocalDateTime& now, records::NotificationTimeFormat unit,
                                              int32_t time, std::string& error);

}  // namespace notifications
