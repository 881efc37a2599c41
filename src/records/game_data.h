// The player record: currencies, flags, volume, identifier and the local
// notifications scheduled on the phone. One instance lives for the whole run
// and every holder refers to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace records {

// Unit of a notification's delay; the member names are also the texts the
// notification service sends as a unit.
enum class NotificationTimeFormat : int32_t {
  MILISECONDS = 0,
  SECONDS = 1,
  MINUTES = 2,
  HOURS = 3,
  DAYS = 4,
  MONTHS = 5,
  YEARS = 6,
};

// One local notification handed to the phone.
struct NotificationAndroid {
  bool isDeletable = false;  // withdrawn at the next start of the game
  int32_t id = 0;
  std::string title;
  std::string text;
  std::string smallIconId;
  std::string largeIconId;
  NotificationTimeFormat timeFormat = NotificationTimeFormat::MILISECONDS;

  bool operator==(const NotificationAndroid&) const = default;
};

struct GameData {
  std::string userId;
  int32_t currentStars = 0;
  int32_t maxSilverKey = 10;  // silver keys that make one gold key; greater than 0
  int32_t currentSilverKey = 0;
  int32_t goldKey = 0;
  int32_t passTicket = 0;
  int32_t hintCorrect = 0;
  int32_t hintFalse = 0;
  int32_t hintInfo = 0;
  bool savedReset = false;  // the reset copy of the records has been written
  bool adsRemoved = false;
  bool isNoob = true;       // the tutorial has not been shown by itself yet
  float volume = 0.0f;      // as last handed to the mixer's "volume" parameter
  std::vector<NotificationAndroid> notificationsANDROID;

  bool operator==(const GameData&) const = default;
};

}  // namespace records
