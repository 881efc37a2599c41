// The settings of the notification exchange, from the settings file
// (--config, by default assets/settings.json):
//   notificationHost  host of the notification web service, with an optional
//                     ":port"; empty: the exchange is not configured
//   applicationId     the application identifier that begins every signature
//   trustedCaFile     a PEM bundle to trust besides the system's authorities
// A missing key reads as empty; a key that is not a string too, with an error
// line when a log is given.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Log;
}

namespace app {

struct NotificationSettings {
  std::string notificationHost;
  std::string applicationId;
  std::string trustedCaFile;
};

NotificationSettings ReadNotificationSettings(const nlohmann::json& settings, engine::Log* log = nullptr);

}  // namespace app
