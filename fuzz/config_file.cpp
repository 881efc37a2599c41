// The --config settings file, whatever it holds, read as the game reads it:
// the file within its bounds (1 MiB, nesting 64 deep) is taken exactly when a
// plain parse finds a JSON object, else the built-in settings with one error
// line; then the adverts', the notification exchange's and the game services'
// parts. Nothing crashes, and every advert setting taken is one the game can
// use: a banner position by its value (a number that would wrap into 0 to 6
// is refused), advert times from 0 to 600 s. Patterns (repeated_input.h)
// reach the size and nesting limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/advert_settings.h"
#include "app/notification_settings.h"
#include "app/settings_file.h"
#include "memory_input.h"
#include "notifications/pull_answer.h"
#include "services/gpgs_ids.h"

namespace {

constexpr const char* kPositions[] = {"top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre"};

// The position a value names, read without the game's helpers: a name, or a whole number whose value is 0 to 6.
int PositionNamed(const nlohmann::json& v) {
  if (v.is_string()) {
    for (int i = 0; i < 7; ++i)
      if (v.get<std::string>() == kPositions[i]) return i;
    return -1;
  }
  if (!v.is_number_integer()) return -1;
  const double value = v.get<double>();  // exact for 0 to 6; anything wrapping into them is far outside
  return value >= 0 && value <= 6 ? static_cast<int>(value) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FileInput input(data, size, ',');
  engine::Log& log = input.log;
  const int& errors = input.errors;
  const fuzzing::MemoryFile& file = input.file;

  const nlohmann::json settings = app::ReadSettingsFile(file, "settings.json", log);
  const bool withinBounds = file.bytes.size() <= app::kMaxSettingsBytes &&
                            notifications::NestingDepth(file.bytes, app::kMaxSettingsDepth) <= app::kMaxSettingsDepth;
  if (withinBounds) {
    const auto plain = nlohmann::json::parse(file.bytes, nullptr, false);
    const bool taken = plain.is_object();
    if (taken ? (settings != plain || errors != 0) : (settings != nlohmann::json::object() || errors != 1))
      __builtin_trap();
  } else if (settings != nlohmann::json::object() || errors != 1) {
    __builtin_trap();
  }

  const app::AdvertSettings adverts = app::ReadAdvertSettings(settings, log);
  const auto advertsPart = settings.find("adverts");
  const bool hasPosition = advertsPart != settings.end() && advertsPart->is_object() && advertsPart->contains("bannerPosition");
  const int expected = hasPosition ? PositionNamed((*advertsPart)["bannerPosition"]) : -1;
  if (expected < 0 ? adverts.bannerPosition.has_value()
                   : !adverts.bannerPosition || static_cast<int>(*adverts.bannerPosition) != expected)
    __builtin_trap();
  for (const float seconds : {adverts.standIn.loadSeconds, adverts.standIn.advertSeconds})
    if (!(seconds >= 0 && seconds <= 600)) __builtin_trap();

  app::ReadNotificationSettings(settings, &log);
  services::GPGSIds::FromSettings(settings, log);
  return 0;
}
