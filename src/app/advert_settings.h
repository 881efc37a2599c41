// The adverts' part of the --config settings file, the object "adverts":
//   "rewardedAdID", "interstitialID", "bannerID"   the network's unit identifiers
//                                                 (left out: the network's test units)
//   "bannerPosition"   "top", "bottom", "top-left", "top-right", "bottom-left",
//                      "bottom-right" or "centre" (or 0 to 6 in that order)
//   "standIn"          the stand-in SDK: "loadSeconds", "advertSeconds",
//                      "failNextLoad", "failNextShow", "noFill" (a list of formats)
// A value of the wrong kind is logged and the built-in one kept.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/ads/ad_types.h"
#include "platform/stand_in_ads.h"

namespace engine {
class Log;
}

namespace app {

struct AdvertSettings {
  std::optional<std::string> rewardedAdID, interstitialID, bannerID;
  std::optional<engine::ads::AdPosition> bannerPosition;
  platform::StandInAdsSettings standIn;
};

AdvertSettings ReadAdvertSettings(const nlohmann::json& settings, engine::Log& log);

}  // namespace app
