// The game's own scene with the notification manager among its managers,
// the settings that point it at the service, the stand-in notification
// service in the data folder and the driver's settle: one start of the game
// opened through a notification, from the requests to the file a tester reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "notification_fixture.h"
#include "platform/file_notification_service.h"
#include "records/starting_records.h"

namespace {

using NotificationsInGame = cqtest::NotificationTest;

TEST_F(NotificationsInGame, TheGameSceneSchedulesPulledNotificationsInTheDataFolder) {
  app::GameContext context;
  records::LoadStartingRecords(engine->resources(), engine->log(), context.gameRecords);
  context.notificationSettings = {service->host(), kApplicationId, ""};
  const std::string file = engine::JoinPath(dir.path(), platform::FileNotificationService::kFileName);
  platform::FileNotificationService stand_in(engine->files(), engine->log(), file, 42);
  engine->SetNotificationService(&stand_in);
  service->AnswerPullWith(R"({"result": [
    {"id": 1, "title_en": "Lunch", "desc_en": "Ramen today", "time_format": "HOURS", "s_icon": "s", "l_icon": "l",
     "time": 2, "isDeletable": true},
    {"id": 2, "title_en": "Dinner", "desc_en": "Tacos tonight", "time_format": "DAYS", "s_icon": "s", "l_icon": "l",
     "time": 1, "isDeletable": false}]})");

  StartWith([&](engine::Scene& s) { app::BuildGameScene(s, context); });
  Frames(1);
  EXPECT_EQ(Settle(), "");

  const std::string& userId = context.gameRecords.gameData.userId;
  EXPECT_EQ(userId.size(), 36u);
  const auto clicked = Requests("notificationClicked");
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].value("notification_Id"), "42");
  EXPECT_EQ(clicked[0].value("user_Id"), userId);
  EXPECT_EQ(Requests("getNotifications").size(), 1u);
  EXPECT_EQ(SentReports(), (std::vector<std::string>{"1", "2"}));
  for (const auto& r : service->requests()) EXPECT_EQ(r.faults, std::vector<std::string>{}) << r.action;
  EXPECT_EQ(context.gameRecords.gameData.notificationsANDROID.size(), 2u);

  const auto doc = nlohmann::json::parse(*engine->files().ReadAll(file));
  EXPECT_EQ(doc["channels"][0]["id"], "android_channel");
  ASSERT_EQ(doc["notifications"].size(), 2u);
  EXPECT_EQ(doc["notifications"][0]["title"], "Lunch");
  EXPECT_EQ(doc["notifications"][0]["fireTime"], "2024-03-31T16:05:09.007");
  EXPECT_EQ(doc["notifications"][1]["text"], "Tacos tonight");
  EXPECT_EQ(doc["notifications"][1]["fireTime"], "2024-04-01T14:05:09.007");
  engine->Shutdown();  // while the stand-in lives
}

}  // namespace
