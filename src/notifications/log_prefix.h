// The prefix of every log line of the notification manager.
#pragma once

#include <string>

namespace notifications {

inline const std::string kLogPrefix = "<Notification Manager>";

}  // namespace notifications
