// Which scheduled notifications the desktop shows, and when: each once for its
// fire time (again when it is scheduled for another), none before its time,
// and the record of what was shown, read back from the data folder.
#include <gtest/gtest.h>

#include "platform/shown_notifications.h"

namespace {

using platform::FileNotificationService;
using platform::ShownNotifications;

// Tests which scheduled notifications are due, how long to wait for the next, and how the record
// of shown ones is written, read and pruned. DueNotifications and MillisecondsToNextDue both take
// the schedule, the record and the time, so this fixed moment stands for now and no test depends
// on the real clock. The record holds an id, a fire time, a server id and whether the notification
// is still open.
constexpr engine::LocalDateTime kNow{2027, 1, 3, 14, 0, 0, 0};

// The result is dereferenced unchecked, so the offset must lead to a valid date.
engine::LocalDateTime At(int64_t msFromNow) { return *engine::AddMilliseconds(kNow, msFromNow); }

// Only the id and the fire time vary; the texts are filler.
FileNotificationService::Scheduled Entry(int32_t id, int64_t msFromNow) {
  return {id, "android_channel", {"title", "text", "", "", At(msFromNow), ""}};
}

// Keeps the order of the list, so comparing ids also checks the order.
std::vector<int32_t> Ids(const std::vector<const FileNotificationService::Scheduled*>& due) {
  std::vector<int32_t> ids;
  for (const auto* s : due) ids.push_back(s->id);
  return ids;
}

TEST(ShownNotifications, EachIsDueOnceForItsFireTime) {
  // Around now: 1 is a minute past, 4 just past, 3 exactly now, 5 is 1 ms ahead and 2 is 5 seconds
  // ahead; 6 has the all-zero date.
  const std::vector<FileNotificationService::Scheduled> schedule = {
      Entry(1, -60'000), Entry(2, 5'000), Entry(3, 0), Entry(4, -1), Entry(5, 1), {6, "", {"t", "x", "", "", {}, ""}}};
  struct Case {
    const char* what;
    std::vector<platform::ShownNotification> shown;
    std::vector<int32_t> due;
    std::optional<int64_t> next;
  };
  // An entry counts as shown only if both id and fire time match, open or closed. The wait is 1 ms
  // because of entry 5; once that is shown, it is the 5000 ms of entry 2.
  const Case cases[] = {
      {"nothing shown yet: everything at or before now, the zero date too, in the schedule's order", {},
       {1, 3, 4, 6}, 1},
      {"shown for this fire time", {{1, At(-60'000), 7, true}, {3, At(0), 8, false}}, {4, 6}, 1},
      {"shown for an earlier fire time: scheduled again, so due again", {{1, At(-120'000), 7, false}}, {1, 3, 4, 6}, 1},
      {"a later one already shown is not waited for", {{5, At(1), 9, true}}, {1, 3, 4, 6}, 5'000},
      {"all later ones shown: nothing to wait for", {{5, At(1), 9, true}, {2, At(5'000), 10, true}}, {1, 3, 4, 6},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownNotifications shown{c.shown};
    EXPECT_EQ(Ids(platform::DueNotifications(schedule, shown, kNow)), c.due);
    EXPECT_EQ(platform::MillisecondsToNextDue(schedule, shown, kNow), c.next);
  }
  // Across a month's end and a leap day, the wait is the clock's.
  const std::vector<FileNotificationService::Scheduled> later = {{7, "", {"", "", "", "", {2028, 3, 1, 0, 0, 0, 0}, ""}}};
  // Half a second is left of 28 February, then comes the whole of 29 February, 86,400,000 ms, as
  // 2028 is a leap year.
  EXPECT_EQ(platform::MillisecondsToNextDue(later, {}, {2028, 2, 28, 23, 59, 59, 500}), 86'400'000 + 500);
}

TEST(ShownNotifications, TheRecordReadsBackAndKeepsWhatStillMatters) {
  // The server id 4000000000 is above the largest signed 32-bit number, 2147483647, so it must be
  // kept unsigned all the way through the text.
  ShownNotifications shown{{{1, At(-5), 4000000000u, true}, {2, At(10), 2, false}, {3, At(20), 3, false}}};
  const ShownNotifications back = ShownNotifications::Parse(shown.Text());
  ASSERT_EQ(back.entries.size(), 3u);
  EXPECT_EQ(back.entries[0].serverId, 4000000000u);
  EXPECT_EQ(back.entries[1].fireTime, At(10));
  EXPECT_FALSE(back.entries[2].open);

  // Closed and no longer scheduled for that time: dropped. Open, or still scheduled (so never shown twice): kept.
  shown.Prune({Entry(2, 10), Entry(3, 99)});
  // Entry 1 stays because it is open, though not scheduled; 2 is closed but scheduled for the same
  // time; 3 is closed and now scheduled for 99 ms, not 20, so it goes.
  ASSERT_EQ(shown.entries.size(), 2u);
  EXPECT_EQ(shown.entries[0].id, 1);
  EXPECT_EQ(shown.entries[1].id, 2);
  EXPECT_EQ(shown.ByServerId(4000000000u)->id, 1);
  EXPECT_EQ(shown.ByServerId(2), nullptr) << "a closed one takes no click";
}

TEST(ShownNotifications, AnOpenOneIsWaitedForForADay) {
  // At kNow entry 1 is exactly kWaitForClickMs old and no longer counts; a millisecond earlier it
  // still does. Entry 2 is recent but closed, so it never counts.
  const ShownNotifications shown{{{1, At(-ShownNotifications::kWaitForClickMs), 4, true}, {2, At(-5), 5, false}}};
  EXPECT_FALSE(shown.AnyOpen(kNow)) << "shown a day ago";
  EXPECT_TRUE(shown.AnyOpen(At(-1)));
  const ShownNotifications closed{{{3, At(0), 6, false}}};
  EXPECT_FALSE(closed.AnyOpen(kNow)) << "closed";
}

TEST(ShownNotifications, EntriesThatCannotBeReadAreLeftOut) {
  const char* good = R"({"id": 5, "fireTime": "2027-01-03T14:00:00.000", "serverId": 3, "open": true})";
  // In order: an id one past the signed 32-bit range, a day that does not exist, a negative server
  // id, one just past the unsigned 32-bit range, a missing open, and a text where an object
  // belongs.
  const std::string cases[] = {
      R"({"id": 2147483648, "fireTime": "2027-01-03T14:00:00.000", "serverId": 3, "open": true})",
      R"({"id": 5, "fireTime": "2027-02-30T14:00:00.000", "serverId": 3, "open": true})",
      R"({"id": 5, "fireTime": "2027-01-03T14:00:00.000", "serverId": -3, "open": true})",
      R"({"id": 5, "fireTime": "2027-01-03T14:00:00.000", "serverId": 4294967296, "open": true})",
      R"({"id": 5, "fireTime": "2027-01-03T14:00:00.000", "serverId": 3})",
      R"("text")",
  };
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    // The good entry follows the bad one, so reading must go on past an entry it leaves out.
    const auto shown = ShownNotifications::Parse(std::string(R"({"shown": [)") + bad + ", " + good + "]}");
    ASSERT_EQ(shown.entries.size(), 1u);
    EXPECT_EQ(shown.entries[0].id, 5);
  }
  // A text that is no record as a whole gives an empty record, not an error.
  for (const char* text : {"", "not json", "[]", R"({"shown": 3})"})
    EXPECT_TRUE(ShownNotifications::Parse(text).entries.empty()) << text;
}

}  // namespace
