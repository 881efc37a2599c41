// The prize wheel's twelve sectors of 30 degrees. A spin draws one of the
// angles 30 to 360 and ends five turns further on, clockwise; the disc then
// rests at minus the drawn angle (0 for 360), with the sector of that row
// under the pointer. Every sector has the same chance, 1 in 12.
#pragma once

#include <array>

namespace rewards {

// What a prize adds to (RewardCoins' first argument); the prize pop-up's
// picture has the same index, and so has the burst for keys and tickets (0 to 2).
enum Currency : int {
  kSilverKey = 0,
  kGoldKey = 1,
  kPassTicket = 2,
  kHintCorrect = 3,
  kHintFalse = 4,
  kHintInfo = 5,
  kEveryHint = 6,  // one or two uses of each of the three hints
};
inline constexpr int kCurrencyCount = 7;
inline constexpr int kBurstCount = 3;  // silver keys, the gold key, the pass ticket

struct WheelSector {
  int drawnAngle;
  int restAngle;  // the disc's turn about z at rest, degrees (negative: clockwise)
  const char* prizeKey;
  int currency;
  int amount;
};

inline constexpr std::array<WheelSector, 12> kWheelSectors = {{
    {30, -30, "PRIZE12", kHintFalse, 1},
    {60, -60, "PRIZE11", kSilverKey, 2},
    {90, -90, "PRIZE10", kEveryHint, 1},
    {120, -120, "PRIZE9", kHintInfo, 2},
    {150, -150, "PRIZE8", kHintFalse, 2},
    {180, -180, "PRIZE7", kPassTicket, 1},
    {210, -210, "PRIZE6", kHintCorrect, 2},
    {240, -240, "PRIZE5", kEveryHint, 2},
    {270, -270, "PRIZE4", kSilverKey, 3},
    {300, -300, "PRIZE3", kHintCorrect, 1},
    {330, -330, "PRIZE2", kGoldKey, 1},
    {360, 0, "PRIZE1", kSilverKey, 1},
}};

// The row of a rest angle; nullptr for an angle no spin rests at.
constexpr const WheelSector* SectorAtRest(int restAngle) {
  for (const WheelSector& s : kWheelSectors)
    if (s.restAngle == restAngle) return &s;
  return nullptr;
}

}  // namespace rewards
