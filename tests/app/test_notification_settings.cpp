// The notification exchange's settings: read from the settings file, a key of
// the wrong kind left empty with an error line, and the shipped default that
// configures no service.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/notification_settings.h"
#include "engine/log.h"

namespace {

TEST(NotificationSettings, ReadsTheThreeKeysAndRefusesOtherKinds) {
  engine::Log log;
  log.SetStderr(false);
  std::vector<std::string> lines;
  log.SetCapture([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const auto s = app::ReadNotificationSettings(
      nlohmann::json::parse(R"({"notificationHost": "notify.example:8443", "applicationId": 42,
                                "trustedCaFile": "/etc/cq/ca.pem"})"),
      &log);
  EXPECT_EQ(s.notificationHost, "notify.example:8443");
  EXPECT_EQ(s.applicationId, "");
  EXPECT_EQ(s.trustedCaFile, "/etc/cq/ca.pem");
  EXPECT_EQ(lines, std::vector<std::string>{"The setting applicationId must be a text; it is left empty"});
  EXPECT_EQ(app::ReadNotificationSettings(nlohmann::json::array()).notificationHost, "");
}

TEST(NotificationSettings, TheDefaultFileConfiguresNoService) {
  std::ifstream in(std::string(CQ_ASSETS_DIR) + "/settings.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(json.is_object());
  const auto s = app::ReadNotificationSettings(json);
  EXPECT_EQ(s.notificationHost, "");
  EXPECT_FALSE(s.applicationId.empty());
}

}  // namespace
