/*
 * Reads three settings through one lookup, which tests the type first because nlohmann's
 * get<std::string> throws on any other; a null value counts as a wrong type, not a missing key.
 */
#include "app/notification_settings.h"

#include "engine/log.h"

namespace app {

NotificationSettings ReadNotificationSettings(const nlohmann::json& settings, engine::Log* log) {
  auto text = [&](const char* key) {
    const auto it = settings.find(key);
    if (it == settings.end()) return std::string();
    if (it->is_string()) return it->get<std::string>();
    if (log) log->Error(std::string("The setting ") + key + " must be a text; it is left empty");
    return std::string();
  };
  return {text("notificationHost"), text("applicationId"), text("trustedCaFile")};
}

}  // namespace app
