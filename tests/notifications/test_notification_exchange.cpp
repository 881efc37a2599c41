// The exchange with the notification web service over HTTPS, against the
// service's test double: the signed pull on devices of three cultures, what
// the answer's entries schedule and refuse, the reports, the percent-encoded
// query, failed requests, bodies the game refuses, and certificates it must
// not trust.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/digest.h"
#include "engine/engine.h"
#include "notification_fixture.h"
#include "notifications/pull_answer.h"

namespace {

using cqtest::NotificationTest;
using engine::LocalDateTime;
using F = records::NotificationTimeFormat;

// The unit, the time and the deletable flag are put in as raw JSON, so the caller decides their
// type: "\"MINUTES\"" with its quotes becomes a string, a bare 30 a number. This is how the tests
// feed the same value in several forms.
std::string Entry(int id, const std::string& unit, const std::string& time, const std::string& deletable) {
  return R"({"id": )" + std::to_string(id) + R"(, "title_en": "Title )" + std::to_string(id) +
         R"(", "desc_en": "Text", "time_format": )" + unit + R"(, "s_icon": "icon_small", "l_icon": "icon_large", "time": )" +
         time + R"(, "isDeletable": )" + deletable + "}";
}

// Puts the separator before each entry but the first, so that the body stays valid JSON for one
// entry or many.
std::string Answer(const std::vector<std::string>& entries) {
  std::string body = R"({"result": [)";
  for (size_t i = 0; i < entries.size(); ++i) body += (i ? ", " : "") + entries[i];
  return body + "]}";
}

// Keeps the order in which the game made the calls, so a comparison also checks that entries are
// taken in the answer's order.
std::vector<int32_t> ScheduledIds(const cqtest::RecordingNotifications& n) {
  std::vector<int32_t> ids;
  for (const auto& s : n.scheduled) ids.push_back(s.id);
  return ids;
}

// Written as ManagerLines gives it, with the level in front and the manager's prefix already cut
// out.
const std::string kPosted = "info: Notification SENT info has posted to Server!";

std::string Created(int id) {
  return "info: Notification has created with ID:" + std::to_string(id) + " and sent to Notification Center!";
}

// One culture: the settings of the device, the time text it must send in both plain and encoded
// form, and the title and text it must pick from the answer.
struct Device {
  const char* language;
  const char* timePattern;
  const char* timeText;     // what the service must see
  const char* timeInQuery;  // as the address carries it
  const char* title;
  const char* text;
};

// GoogleTest finds this by argument lookup and prints the name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const Device& d, std::ostream* os) { *os << d.language; }

class PullOnDevices : public NotificationTest, public ::testing::WithParamInterface<Device> {};

// The two entries give the same kinds of value in different JSON forms: the identifier as a number
// and as a string, the unit by name and by number, the delay as 30 and as " 2 " with blanks, the
// flag as a boolean and as the word "False". The first also has a member that nothing reads.
TEST_P(PullOnDevices, SchedulesEveryEntryInTheDevicesLanguageAndReportsEachOne) {
  const Device& d = GetParam();
  // Replaces the constructor's English engine, and so has to come before Start.
  UseDevice(d.language, d.timePattern);
  service->AnswerPullWith(R"({"result": [
    {"id": 101, "title_en": "Dinner is ready", "desc_en": "Today: sushi", "title_tr": "Akşam yemeği hazır",
     "desc_tr": "Bugün: suşi", "time_format": "MINUTES", "s_icon": "icon_small", "l_icon": "icon_large",
     "time": 30, "isDeletable": true, "unused": [1, 2]},
    {"id": "102", "title_en": "Dinner is ready", "desc_en": "Today: sushi", "title_tr": "Akşam yemeği hazır",
     "desc_tr": "Bugün: suşi", "time_format": 4, "s_icon": "icon_small", "l_icon": "icon_large",
     "time": " 2 ", "isDeletable": "False"}]})");
  Start();
  EXPECT_EQ(Settle(), "");

  const auto pulls = Requests("getNotifications");
  ASSERT_EQ(pulls.size(), 1u);
  EXPECT_EQ(pulls[0].faults, std::vector<std::string>{});
  EXPECT_EQ(pulls[0].value("time"), d.timeText);
  // Worked out here from the expected time text instead of being read back from the request, so
  // the check does not depend on what the game sent.
  const std::string signature = engine::Sha1Hex(engine::Md5Hex(std::string(kApplicationId) + "getNotifications" + d.timeText));
  EXPECT_EQ(pulls[0].value("apiKey"), signature);

  ASSERT_EQ(notifications.scheduled.size(), 2u);
  for (const auto& s : notifications.scheduled) {
    EXPECT_EQ(s.channel, "android_channel");
    EXPECT_EQ(s.notification.title, d.title);
    EXPECT_EQ(s.notification.text, d.text);
    EXPECT_EQ(s.notification.smallIcon, "icon_small");
    EXPECT_EQ(s.notification.largeIcon, "icon_large");
    EXPECT_EQ(s.notification.intentData, R"({"title": "Notification 1", "data": "200"})");
  }
  // Thirty minutes after 14:05 is 14:35. Unit 4 is days, and two days after 31 March is 2 April at
  // the same time of day.
  EXPECT_EQ(notifications.scheduled[0].notification.fireTime, (LocalDateTime{2024, 3, 31, 14, 35, 9, 7}));
  EXPECT_EQ(notifications.scheduled[1].notification.fireTime, (LocalDateTime{2024, 4, 2, 14, 5, 9, 7}));
  // The record holds the converted values: "102" has become a number, 4 has become DAYS, and the
  // title and text are those of the device's language.
  EXPECT_EQ(player.notificationsANDROID,
            (std::vector<records::NotificationAndroid>{{true, 101, d.title, d.text, "icon_small", "icon_large", F::MINUTES},
                                                       {false, 102, d.title, d.text, "icon_small", "icon_large", F::DAYS}}));
  // The manager still holds the parsed answer after the pull has ended, with both entries in it.
  ASSERT_TRUE(manager().androidNotificationsData);
  EXPECT_EQ(manager().androidNotificationsData->document["result"].Size(), 2u);

  EXPECT_EQ(SentReports(), (std::vector<std::string>{"101", "102"}));
  for (const auto& r : Requests("notificationSent")) {
    EXPECT_EQ(r.faults, std::vector<std::string>{}) << r.value("notification_Id");
    EXPECT_EQ(r.value("user_Id"), player.userId);
    EXPECT_EQ(r.value("time"), d.timeText);
  }
  const std::string address = "info: https://" + service->host() +
                              "/dishmaze/gameNotificationsAndroid.php?action=getNotifications&apiKey=" + signature +
                              "&time=" + d.timeInQuery;
  // Both entries are scheduled before either report is logged as posted. Only the pull's address
  // appears; the addresses of the sent reports are not logged.
  EXPECT_EQ(ManagerLines(), (std::vector<std::string>{address, Created(101), Created(102), kPosted, kPosted}));
}

// With the 12-hour pattern 14:05:09.007 becomes "02:05:09 PM:7", and its colons and space travel
// as %3A and %20. German has no texts of its own in the answer and gets the English ones; Turkish
// gets those ending in _tr.
INSTANTIATE_TEST_SUITE_P(
    Cultures, PullOnDevices,
    ::testing::Values(Device{"English", "%I:%M:%S %p", "02:05:09 PM:7", "02%3A05%3A09%20PM%3A7", "Dinner is ready",
                             "Today: sushi"},
                      Device{"German", "%H:%M:%S", "14:05:09:7", "14%3A05%3A09%3A7", "Dinner is ready", "Today: sushi"},
                      Device{"Turkish", "%H:%M:%S", "14:05:09:7", "14%3A05%3A09%3A7", "Akşam yemeği hazır",
                             "Bugün: suşi"}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(NotificationTest, AnAnswerWithoutEntriesSchedulesAndLogsNothingAfterTheAddress) {
  // An empty list and an answer without any "result" count as the same thing: no entries and no
  // error.
  for (const char* body : {R"({ "result": [] })", R"({"other": 1})"}) {
    service->AnswerPullWith(body);
    // Clears the first round's lines, so that the count of one below holds for each body by
    // itself.
    logLines.clear();
    Start();
    Settle();
    EXPECT_EQ(notifications.scheduled.size(), 0u) << body;
    ASSERT_EQ(ManagerLines().size(), 1u) << body;
    EXPECT_EQ(ManagerLines()[0].rfind("info: https://", 0), 0u) << body;
  }
  // The double keeps its requests over both rounds, so this one check covers the two bodies.
  EXPECT_EQ(Requests("notificationSent").size(), 0u);
}

// Unit names are matched by case, but blanks around them are allowed and a number may stand in
// quotes. The fourth entry fails on its lower-case name, and the fifth, though readable, is not
// reached.
TEST_F(NotificationTest, UnitsByNameOrNumberAndALowerCaseNameEndsThePullAtThatEntry) {
  service->AnswerPullWith(Answer({Entry(1, R"("MINUTES")", "30", "true"), Entry(2, R"("2")", "30", "true"),
                                  Entry(3, R"(" HOURS ")", "1", "true"), Entry(4, R"("minutes")", "30", "true"),
                                  Entry(5, R"("MINUTES")", "30", "true")}));
  Start();
  Settle();
  EXPECT_EQ(ScheduledIds(notifications), (std::vector<int32_t>{1, 2, 3}));
  // "2" is read as minutes, so 30 of them lead to 14:35; " HOURS " with its blanks leads to 15:05.
  EXPECT_EQ(notifications.scheduled[1].notification.fireTime, (LocalDateTime{2024, 3, 31, 14, 35, 9, 7}));
  EXPECT_EQ(notifications.scheduled[2].notification.fireTime, (LocalDateTime{2024, 3, 31, 15, 5, 9, 7}));
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(SentReports(), (std::vector<std::string>{"1", "2", "3"}));
  const auto lines = ManagerLines();
  // The message counts entries from zero: entry 3 is the fourth, the one with identifier 4.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "error: Entry 3 of the answer to getNotifications cannot be read: \"time_format\" is \"minutes\", "
                      "not a unit's name or number; it and the entries after it are not scheduled"),
            lines.end());
}

// Both records start as undeletable. The entry for 9 is deletable and takes its record's place;
// the entry for 11 is not and is turned down, which does not stop the pull.
TEST_F(NotificationTest, ADeletableEntryReplacesAnUndeletableRecordAndAnUndeletableOneIsRefused) {
  player.notificationsANDROID = {Record(9, false), Record(11, false)};
  service->AnswerPullWith(Answer({Entry(9, R"("HOURS")", "2", "true"), Entry(11, R"("HOURS")", "2", "false")}));
  Start();
  Settle();
  // The old notification is cancelled before the new one is scheduled under the same identifier.
  // Nothing at all is called for 11.
  EXPECT_EQ(notifications.calls,
            (std::vector<std::string>{"register android_channel", "opened?", "cancel 9", "schedule 9"}));
  ASSERT_EQ(player.notificationsANDROID.size(), 2u);
  // The replaced record is removed and the new one added at the end, so 11 has moved to the front.
  EXPECT_EQ(player.notificationsANDROID[0], Record(11, false));
  EXPECT_EQ(player.notificationsANDROID[1].id, 9);
  EXPECT_TRUE(player.notificationsANDROID[1].isDeletable);
  EXPECT_EQ(SentReports(), (std::vector<std::string>{"9"}));
  const auto lines = ManagerLines();
  // Leaves out the first line, the pull's address. One posted line is expected because only 9 was
  // scheduled and reported.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"info: Undeletable notification with ID:9 will be changed with deletable one!",
                                      Created(9),
                                      "warning: Already have undeletable notification with ID:11 at the Game Data!",
                                      kPosted}));
}

// The player's record keeps at most 1,000 notifications, as many as a save
// file may hold and still be read: the entry that would be one more ends the
// pull with one line, as an unreadable entry does. A deletable entry that
// takes an undeletable record's place adds none.
TEST_F(NotificationTest, TheRecordKeepsAtMostAThousandNotificationsAndTheEntryPastThemEndsThePull) {
  // With 999 records in place, entry 5 replaces one and leaves 999, entry 2000 makes 1000, and
  // entry 2001 would be one too many. Entry 2002 comes after the end of the pull, so no line may
  // mention it.
  for (int id = 1; id <= 999; ++id) player.notificationsANDROID.push_back(Record(id, false));
  service->AnswerPullWith(Answer({Entry(5, R"("HOURS")", "2", "true"), Entry(2000, R"("HOURS")", "2", "true"),
                                  Entry(2001, R"("HOURS")", "2", "true"), Entry(2002, R"("HOURS")", "2", "false")}));
  Start();
  Settle();
  EXPECT_EQ(ScheduledIds(notifications), (std::vector<int32_t>{5, 2000}));
  ASSERT_EQ(player.notificationsANDROID.size(), 1000u);
  EXPECT_EQ(player.notificationsANDROID.back().id, 2000);
  // Sorted as text, "2000" stands before "5", although 5 was scheduled first.
  EXPECT_EQ(SentReports(), (std::vector<std::string>{"2000", "5"}));
  const auto lines = ManagerLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "error: Notification with ID:2001 cannot be scheduled: the player's record already holds "
                       "1000 notifications, the most it keeps; the pull ends here"),
            1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("2002") != l.npos; }),
            0);
}

TEST_F(NotificationTest, TheOpenedReportGoesOutBeforeThePull) {
  // Set before Start, because the game asks for the opened notification during its start-up.
  notifications.opened = engine::OpenedNotification{42, "android_channel", {}};
  Start();
  // Both are on their way: the opened report's address was logged (and sent) first.
  const auto sent = ManagerLines();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("?action=notificationClicked&apiKey="), std::string::npos) << sent[0];
  EXPECT_NE(sent[1].find("?action=getNotifications&apiKey="), std::string::npos) << sent[1];
  // Asks for one open request, not two, since either may already have ended by now.
  EXPECT_GE(engine->web().inFlight(), 1);
  Settle();
  const auto clicked = Requests("notificationClicked");
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].faults, std::vector<std::string>{});
  EXPECT_EQ(clicked[0].value("notification_Id"), "42");
  EXPECT_EQ(clicked[0].value("user_Id"), player.userId);
  EXPECT_EQ(clicked[0].keys, (std::vector<std::string>{"action", "apiKey", "user_Id", "notification_Id", "time"}));
  // The double's default answer has no entries, so the pull logs nothing beyond its address. The
  // report's line is therefore the last, whichever request ends first.
  EXPECT_EQ(ManagerLines().back(), "info: Notification RECIEVED info has posted to Server!");
}

// The double checks the signature over the values it has decoded. No faults therefore means that
// the game signed the plain values and encoded them only for the address.
TEST_F(NotificationTest, EveryQueryValueIsPercentEncodedAndSignedAsTheServiceDecodesIt) {
  UseDevice("English", "%I:%M:%S %p");  // a space before PM
  // Left raw, '&' and '=' would split the value into further pairs. The letter ü is two bytes in
  // UTF-8 and travels as %C3%BC.
  player.userId = "player 1&id=2+ü/?";      // as a save file may hold it
  notifications.opened = engine::OpenedNotification{-42, "android_channel", {}};
  Start();
  Settle();
  const auto clicked = Requests("notificationClicked");
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].faults, std::vector<std::string>{});
  EXPECT_EQ(clicked[0].value("user_Id"), player.userId);
  EXPECT_EQ(clicked[0].value("notification_Id"), "-42");
  EXPECT_EQ(clicked[0].value("time"), "02:05:09 PM:7");
  // The first line is the opened report's address, which is logged ahead of the pull's.
  EXPECT_NE(ManagerLines()[0].find("&user_Id=player%201%26id%3D2%2B%C3%BC%2F%3F&notification_Id=-42&time="
                                   "02%3A05%3A09%20PM%3A7"),
            std::string::npos)
      << ManagerLines()[0];
}

// The time text is part of what is signed, so two reports for the same identifier that differ only
// by milliseconds must also differ in their signatures.
TEST_F(NotificationTest, RequestsAtDifferentMillisecondsDifferInTheirTimeTextAndSignature) {
  // Lets the start-up's pull finish first; it has no entries, so the only sent reports are the two
  // started below.
  Start();
  Settle();
  for (int ms : {7, 250}) {
    // The clock is moved before each routine starts, and both reports are in flight together. Each
    // must carry the time of its own start, not the last one set.
    engine->clock().Fix(LocalDateTime{2024, 3, 31, 14, 5, 9, ms});
    engine->routines().Start(manager().AndroidNotificationSentCallback(5), &manager());
  }
  Settle();
  const auto sent = Requests("notificationSent");
  ASSERT_EQ(sent.size(), 2u);
  std::vector<std::string> times = {sent[0].value("time"), sent[1].value("time")};
  std::sort(times.begin(), times.end());
  // In text order "250" comes before "7", which is why the later time is listed first.
  EXPECT_EQ(times, (std::vector<std::string>{"14:05:09:250", "14:05:09:7"}));
  EXPECT_NE(sent[0].value("apiKey"), sent[1].value("apiKey"));
  EXPECT_EQ(sent[0].faults, std::vector<std::string>{});
  EXPECT_EQ(sent[1].faults, std::vector<std::string>{});
}

TEST_F(NotificationTest, WithoutAHostEachRoutineLogsOneWarningAndSendsNothing) {
  notifications.opened = engine::OpenedNotification{42, "android_channel", {}};
  Start("");
  // Checked before Settle, which would also leave no open request had one been sent and answered.
  EXPECT_EQ(engine->web().inFlight(), 0);
  EXPECT_EQ(ManagerLines(),
            (std::vector<std::string>{
                "warning: No notificationHost is set: the notificationClicked request for ID:42 is not sent",
                "warning: No notificationHost is set: the getNotifications request is not sent"}));
  Settle();
  // The fixture's double is running all the while, so a request sent to it by mistake would be
  // found here.
  EXPECT_TRUE(service->requests().empty());
}

// Answers the game must not schedule from; an undeletable record and its notification stay.
struct RefusedAnswer {
  const char* name;
  std::string body;
  std::string error;  // the manager's error line, after the prefix
};

void PrintTo(const RefusedAnswer& a, std::ostream* os) { *os << a.name; }

class RefusedAnswers : public NotificationTest, public ::testing::WithParamInterface<RefusedAnswer> {};

// Each body is refused as a whole. The record with identifier 9 is there to show that a refused
// answer leaves earlier notifications alone.
TEST_P(RefusedAnswers, ScheduleNothingAndKeepTheUndeletableRecords) {
  const RefusedAnswer& a = GetParam();
  player.notificationsANDROID = {Record(9, false)};
  service->AnswerPullWith(a.body);
  Start();
  Settle();
  EXPECT_TRUE(notifications.scheduled.empty());
  // These are the calls of the start-up alone; a "cancel 9" here would mean that the old
  // notification was withdrawn.
  EXPECT_EQ(notifications.calls, (std::vector<std::string>{"register android_channel", "opened?"}));
  EXPECT_EQ(player.notificationsANDROID, std::vector<records::NotificationAndroid>{Record(9, false)});
  EXPECT_TRUE(Requests("notificationSent").empty());
  const auto lines = ManagerLines();
  // The pull's address and one error: a refusal is reported once, not for each entry.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "error: " + a.error);
}

// The lists sit inside the answer's outer object, so Nested(64) makes 65 levels, one past the
// limit.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Well-formed, with an empty list, so that its length is the only reason to refuse it: 1,048,576
// padding characters and 29 around them make 1,048,605 bytes.
const std::string kPadded = R"({"result": [], "padding": ")" + std::string(1 << 20, 'x') + "\"}";

// Every entry can be read on its own, with identifiers from 0 up, so 1001 of them are refused for
// their number alone.
std::string ManyEntries(int n) {
  std::vector<std::string> entries;
  for (int i = 0; i < n; ++i) entries.push_back(Entry(i, R"("HOURS")", "1", "true"));
  return Answer(entries);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RefusedAnswers,
    ::testing::Values(
        RefusedAnswer{"EmptyBody", "", "The answer to getNotifications is empty: nothing is scheduled"},
        RefusedAnswer{"NotJson", "<html>Service unavailable</html>",
                      "The answer to getNotifications is not JSON: nothing is scheduled"},
        RefusedAnswer{"LongerThanOneMiB", kPadded,
                      "The answer to getNotifications is " + std::to_string(kPadded.size()) +
                          " bytes long, more than 1 MiB: nothing is scheduled"},
        RefusedAnswer{"NestedDeeperThan64", R"({"result": [], "deep": )" + Nested(64) + "}",
                      "The answer to getNotifications nests deeper than 64 levels: nothing is scheduled"},
        RefusedAnswer{"MoreThan1000Entries", ManyEntries(1001),
                      "The answer to getNotifications has 1001 entries, more than 1000: nothing is scheduled"},
        RefusedAnswer{"ResultNotAList", R"({"result": {"id": 1}})",
                      "The answer to getNotifications has a \"result\" that is not a list: nothing is scheduled"}),
    [](const auto& info) { return std::string(info.param.name); });

// Certificates the game must refuse: the request fails before the service sees it.
struct Untrusted {
  const char* name;
  // When false, the certificate is signed by an authority that is not in the file given to the
  // game's backend.
  bool trustedAuthority;
  const char* altNames;
};

void PrintTo(const Untrusted& u, std::ostream* os) { *os << u.name; }

class UntrustedCertificates : public NotificationTest, public ::testing::WithParamInterface<Untrusted> {};

TEST_P(UntrustedCertificates, AreRefusedAndNothingIsScheduled) {
  const Untrusted& u = GetParam();
  cqtest::TestAuthority stranger("Somebody else's authority");
  // A full double on a port of its own, so what it received can be told apart from the fixture's
  // service.
  cqtest::ServiceDouble impostor(u.trustedAuthority ? *authority : stranger, kApplicationId, u.altNames);
  // A good entry, so that an accepted connection would show itself by a scheduled notification.
  impostor.AnswerPullWith(Answer({Entry(1, R"("HOURS")", "1", "true")}));
  Start(impostor.host());
  Settle();
  // No request arrives because the TLS handshake fails before the game sends one, so the signed
  // address does not leave the device.
  EXPECT_TRUE(impostor.requests().empty());
  EXPECT_TRUE(notifications.scheduled.empty());
  EXPECT_TRUE(player.notificationsANDROID.empty());
  const auto lines = ManagerLines();
  ASSERT_EQ(lines.size(), 2u);
  // Only the start of the line is compared; what stands in the brackets is left open.
  EXPECT_EQ(lines[1].rfind("error: The getNotifications request failed: the server's certificate is refused (", 0), 0u)
      << lines[1];
  // Counts the raw log as well, so a second line about the same failure from another part of the
  // engine would be noticed.
  EXPECT_EQ(logLines.size(), 2u);  // nothing beside the manager's lines
}

INSTANTIATE_TEST_SUITE_P(Certificates, UntrustedCertificates,
                         ::testing::Values(Untrusted{"UnknownAuthority", false, "DNS:localhost,IP:127.0.0.1"},
                                           Untrusted{"OtherHostName", true, "DNS:elsewhere.test"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pull that got no answer says why, under the manager's prefix; the web
// layer adds no line of its own, and nothing is scheduled or withdrawn.
struct FailedPull {
  const char* name;
  std::string reason;  // how the reason begins, after "The getNotifications request failed: "
  // Prepares the fixture's double before the start; it may be null when the double is not used.
  std::function<void(cqtest::ServiceDouble&)> serve;
  bool refusedPort = false;
};

void PrintTo(const FailedPull& f, std::ostream* os) { *os << f.name; }

class FailedPulls : public NotificationTest, public ::testing::WithParamInterface<FailedPull> {};

TEST_P(FailedPulls, SayWhatHappened) {
  const FailedPull& f = GetParam();
  // Made for every case but used only with refusedPort. Holding the port bound for the whole test
  // keeps another program from taking it and answering.
  cqtest::IdlePort refusing(cqtest::IdlePort::Refusing);
  player.notificationsANDROID = {Record(9, false)};
  if (f.serve) f.serve(*service);
  Start(f.refusedPort ? std::optional(refusing.host()) : std::nullopt);
  Settle();
  EXPECT_TRUE(notifications.scheduled.empty());
  // The pull failed before any entry was read, so the earlier record must be unchanged.
  EXPECT_EQ(player.notificationsANDROID, std::vector<records::NotificationAndroid>{Record(9, false)});
  const auto lines = ManagerLines();
  ASSERT_EQ(lines.size(), 2u);
  const std::string start = "error: The getNotifications request failed: " + f.reason;
  EXPECT_EQ(lines[1].rfind(start, 0), 0u) << lines[1];
  // 22 is the length of ": nothing is scheduled", so this compares the end of the line whatever
  // details stand before it.
  EXPECT_EQ(lines[1].substr(lines[1].size() - 22), ": nothing is scheduled") << lines[1];
  EXPECT_EQ(logLines.size(), 2u);
}

// Two good entries. The dropped connection delivers only half of this text, and not even an entry
// that arrived in full may be scheduled.
const std::string kEntries = Answer({Entry(1, R"("HOURS")", "1", "true"), Entry(2, R"("HOURS")", "1", "true")});

// The long answer has 8,388,609 blanks, one byte past 8 MiB, and here the request itself fails. An
// answer between 1 and 8 MiB arrives and is refused by its length afterwards, as the refused
// bodies above show.
INSTANTIATE_TEST_SUITE_P(
    Reasons, FailedPulls,
    ::testing::Values(
        FailedPull{"NoConnection", "the server cannot be reached (", nullptr, true},
        FailedPull{"DroppedConnection", "the connection was dropped (",
                   [](cqtest::ServiceDouble& s) {
                     s.AnswerPullWith(kEntries);
                     s.DropPullAnswerAfter(kEntries.size() / 2);
                   }},
        FailedPull{"LongerThan8MiB", "the answer is longer than 8 MiB",
                   [](cqtest::ServiceDouble& s) { s.AnswerPullWith(std::string((8u << 20) + 1, ' ')); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A report that fails says so under the manager's prefix, without the
// address (which the sent report never logs), and still counts as posted.
TEST_F(NotificationTest, AFailedReportIsLoggedWithThePrefixAndWithoutItsAddress) {
  // Finishes the start-up's pull against the working double, so that only the report started below
  // meets the refusing port.
  Start();
  Settle();
  cqtest::IdlePort refusing(cqtest::IdlePort::Refusing);
  // The manager takes its host when it makes a request, so a change after the start-up applies to
  // the next one.
  manager().notificationHost = refusing.host();
  logLines.clear();
  engine->routines().Start(manager().AndroidNotificationSentCallback(5), &manager());
  Settle();
  // Two lines in the raw log and two from the manager: nothing else has logged the failure.
  ASSERT_EQ(logLines.size(), 2u);
  const auto lines = ManagerLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("warning: The notificationSent request failed: the server cannot be reached (", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1], kPosted);
  // Every request address contains "apiKey", so its absence shows that no line quotes the address.
  for (const std::string& line : logLines) EXPECT_EQ(line.find("apiKey"), std::string::npos) << line;
}

// One number past the range of a double stops neither the answer nor the
// entries before it: unread, it is no matter; as the identifier, it ends the
// pull at its entry.
struct HugeNumber {
  const char* name;
  std::string second;  // the answer's second entry
  std::vector<int32_t> scheduled;
  std::string error;  // the manager's error line, after the prefix; empty for none
};

void PrintTo(const HugeNumber& h, std::ostream* os) { *os << h.name; }

class HugeNumbers : public NotificationTest, public ::testing::WithParamInterface<HugeNumber> {};

TEST_P(HugeNumbers, CostOnlyTheEntryThatCannotBeRead) {
  const HugeNumber& h = GetParam();
  // The tested entry stands between two good ones, which shows both that the entry before it is
  // kept and whether the pull goes on to the one after it.
  service->AnswerPullWith(Answer({Entry(1, R"("HOURS")", "1", "true"), h.second, Entry(3, R"("HOURS")", "1", "true")}));
  Start();
  Settle();
  EXPECT_EQ(ScheduledIds(notifications), h.scheduled);
  // The record must hold the same identifiers as the schedule, so an entry that could not be read
  // leaves no half-made record behind.
  EXPECT_EQ(RecordIds(), h.scheduled);
  const auto lines = ManagerLines();
  // Counts the error lines first, so the exact text below is also known to be the only error.
  const auto errors = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("error: ", 0) == 0; });
  if (h.error.empty()) {
    EXPECT_EQ(errors, 0);
  } else {
    EXPECT_EQ(errors, 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error: " + h.error), lines.end());
  }
}

// A double ends near 1.8e308, so 1e400 and the 400 nines are both out of range. In members that
// are not read they cost nothing, and all three entries are scheduled, the second even without
// title, text or icons. As the identifier or the delay they end the pull at entry 1, the second
// counted from zero. The message shortens the long number to 37 digits and three dots, 40
// characters in all.
INSTANTIATE_TEST_SUITE_P(
    Entries, HugeNumbers,
    ::testing::Values(
        HugeNumber{"InAnUnreadMember",
                   R"({"id": 2, "extra": 1e400, "time_format": "HOURS", "time": 1, "isDeletable": true, "more": [-1e999]})",
                   {1, 2, 3}, ""},
        HugeNumber{"AsTheIdentifier", R"({"id": 1e400, "time_format": "HOURS", "time": 1, "isDeletable": true})", {1},
                   "Entry 1 of the answer to getNotifications cannot be read: \"id\" is \"1e400\", not a 32-bit whole "
                   "number; it and the entries after it are not scheduled"},
        HugeNumber{"AsTheDelay", R"({"id": 2, "time_format": "HOURS", "time": )" + std::string(400, '9') +
                                     R"(, "isDeletable": true})",
                   {1},
                   "Entry 1 of the answer to getNotifications cannot be read: \"time\" is \"" + std::string(37, '9') +
                       "...\", not a 32-bit whole number; it and the entries after it are not scheduled"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
