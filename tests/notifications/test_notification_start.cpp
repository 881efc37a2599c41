// The manager's start-up and the scheduling rules of one notification: the
// channel, the opened check, withdrawing the last run's deletable
// notifications, one manager only, and the fire times of pulled entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "notification_fixture.h"

namespace {

using cqtest::NotificationTest;
using engine::LocalDateTime;

// The unit goes in as raw JSON, so the caller brings the quotes: R"("HOURS")" gives a string,
// while "7" gives the number 7.
std::string Entry(int id, const std::string& unit, int time, bool deletable) {
  return R"({"id": )" + std::to_string(id) + R"(, "title_en": "T", "desc_en": "D", "time_format": )" + unit +
         R"(, "s_icon": "s", "l_icon": "l", "time": )" + std::to_string(time) +
         R"(, "isDeletable": )" + (deletable ? "true" : "false") + "}";
}

// The list of records is empty, so the exact call list after the first frame holds no cancel, and
// no schedule either.
TEST_F(NotificationTest, AnEmptyListRegistersTheChannelChecksTheOpeningAndPulls) {
  Start();
  EXPECT_EQ(notifications.calls, (std::vector<std::string>{"register android_channel", "opened?"}));
  ASSERT_EQ(notifications.channels.size(), 1u);
  const engine::NotificationChannel& c = notifications.channels[0];
  EXPECT_EQ(c.title, "Android Channel");
  EXPECT_EQ(c.description, "Generic Notifications");
  EXPECT_EQ(c.importance, 3);
  // The flags are joined with "or", so a single one that is set fails the check.
  EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
  EXPECT_EQ(c.lockScreenVisibility, 0);
  EXPECT_TRUE(c.vibrationPattern.empty());
  Settle();
  EXPECT_EQ(Requests("getNotifications").size(), 1u);
  for (const std::string& line : ManagerLines()) EXPECT_EQ(line.find("will be deleted"), std::string::npos) << line;
}

// The kept records 9 and 3 show that the list's order survives, not an order by identifier. The
// host is empty and the test never settles, since it looks only at what the first frame does.
TEST_F(NotificationTest, DeletableRecordsAreWithdrawnInListOrderAndUndeletableOnesStay) {
  player.notificationsANDROID = {Record(5, true), Record(9, false), Record(7, true), Record(3, false)};
  Start("");
  EXPECT_EQ(notifications.calls,
            (std::vector<std::string>{"register android_channel", "opened?", "cancel 5", "cancel 7"}));
  EXPECT_EQ(player.notificationsANDROID, (std::vector<records::NotificationAndroid>{Record(9, false), Record(3, false)}));
  const auto lines = ManagerLines();
  // More lines may follow the two checked here; the assertion stops the test before it could index
  // past the end.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "info: Notification with ID:5 will be deleted!");
  EXPECT_EQ(lines[1], "info: Notification with ID:7 will be deleted!");
}

// Start builds a single manager, so this test makes its own scene with two. One registered channel
// and one pull show that the second manager did none of the start-up work. The application
// identifier is not set, which does not matter here because requests are counted by action and
// their faults are not looked at.
TEST_F(NotificationTest, ASecondManagerRemovesItsOwnObject) {
  StartWith([this](engine::Scene& s) {
    for (const char* name : {"NotificationManager", "NotificationManager2"}) {
      auto& manager = s.CreateObject(name).AddComponent<notifications::NotificationManager>();
      manager.notificationHost = service->host();
      manager.gameData = &player;
    }
  });
  Frames(1);
  EXPECT_EQ(manager().object().name(), "NotificationManager");
  EXPECT_TRUE(scene().FindAll("NotificationManager2").empty());
  EXPECT_EQ(notifications.channels.size(), 1u);
  Settle();
  EXPECT_EQ(Requests("getNotifications").size(), 1u);
}

TEST_F(NotificationTest, ZeroAndNegativeDelaysAnUnknownUnitAndARepeatedIdentifierAreAllScheduled) {
  // The answer is set before Start because the double uses it only for later pulls. Entry 3 has a
  // number for its unit, and identifier 4 comes twice with different delays.
  service->AnswerPullWith(R"({"result": [)" + Entry(1, R"("SECONDS")", 0, true) + "," +
                          Entry(2, R"("HOURS")", -3, true) + "," + Entry(3, "7", 10, false) + "," +
                          Entry(4, R"("DAYS")", 1, true) + "," + Entry(4, R"("DAYS")", 2, true) + "]}");
  Start();
  Settle();
  ASSERT_EQ(notifications.scheduled.size(), 5u);
  // Counted from 31 March 14:05:09.007: 0 seconds gives that same moment, -3 hours gives
  // 11:05:09.007, and 1 and 2 days give 1 and 2 April. The unknown unit 7 gives a default
  // LocalDateTime, whatever its delay of 10.
  const std::vector<LocalDateTime> fireTimes = {kNow, {2024, 3, 31, 11, 5, 9, 7}, {}, {2024, 4, 1, 14, 5, 9, 7},
                                                {2024, 4, 2, 14, 5, 9, 7}};
  for (size_t i = 0; i < fireTimes.size(); ++i)
    EXPECT_EQ(notifications.scheduled[i].notification.fireTime, fireTimes[i]) << i;
  // Both entries with identifier 4 keep a record and send a report; neither replaces the other.
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1, 2, 3, 4, 4}));
  // The unknown unit is kept in the record as its number.
  EXPECT_EQ(player.notificationsANDROID[2].timeFormat, static_cast<records::NotificationTimeFormat>(7));
  EXPECT_EQ(SentReports(), (std::vector<std::string>{"1", "2", "3", "4", "4"}));
}

TEST_F(NotificationTest, AFireTimeOutOfRangeEndsThePullAndKeepsWhatCameBefore) {
  player.notificationsANDROID = {Record(2, false)};
  // The three entries are a valid one, one a single month over the limit of 120000, and another
  // valid one that must never be reached.
  service->AnswerPullWith(R"({"result": [)" + Entry(1, R"("MONTHS")", 1, true) + "," +
                          Entry(2, R"("MONTHS")", 120001, true) + "," + Entry(3, R"("HOURS")", 1, true) + "]}");
  Start();
  Settle();
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  // One month after 31 March is 30 April, because the day is cut to the length of the shorter
  // month.
  EXPECT_EQ(notifications.scheduled[0].notification.fireTime, (LocalDateTime{2024, 4, 30, 14, 5, 9, 7}));
  // The undeletable record 2 was withdrawn for the entry that then failed: it stays withdrawn.
  EXPECT_EQ(notifications.calls.back(), "cancel 2");
  // Record 2 is gone although its entry was never scheduled, and entry 3 left neither a record nor
  // a report.
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1}));
  EXPECT_EQ(SentReports(), (std::vector<std::string>{"1"}));
  const auto lines = ManagerLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "error: Notification with ID:2 cannot be scheduled: a delay of 120001 months is beyond 120000 "
                      "either way; the pull ends here"),
            lines.end());
}

}  // namespace
