// The stand-in for the phone's notification service: what it keeps in the
// data folder and across runs, replacing and cancelling by identifier, the
// notification the launcher says opened the app, the engine's flush at the
// end of a frame, and files it can't read, with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "platform/file_notification_service.h"
#include "support/engine_fixture.h"

namespace {

using platform::FileNotificationService;

engine::LocalNotification Notice(const std::string& title, engine::LocalDateTime fire) {
  return {title, "Text of " + title, "icon_small", "icon_large", fire, R"({"data": "200"})"};
}

class FileNotifications : public cqtest::EngineTest {
 protected:
  std::string path() const { return engine::JoinPath(dir.path(), FileNotificationService::kFileName); }
  std::unique_ptr<FileNotificationService> Open(std::optional<int32_t> openedBy = std::nullopt) {
    return std::make_unique<FileNotificationService>(engine->files(), engine->log(), path(), openedBy);
  }
  std::vector<int32_t> Ids(const FileNotificationService& s) {
    std::vector<int32_t> ids;
    for (const auto& n : s.scheduled()) ids.push_back(n.id);
    return ids;
  }
};

TEST_F(FileNotifications, KeepsWhatIsScheduledInTheDataFolderAcrossRuns) {
  auto service = Open();
  service->RegisterChannel({"android_channel", "Android Channel", "Generic Notifications", 3, false, false, false,
                            false, 0, {}});
  service->Schedule(Notice("first", {2024, 4, 1, 9, 0, 0, 0}), "android_channel", 5);
  service->Schedule(Notice("second", {2024, 4, 2, 9, 0, 0, 0}), "android_channel", 7);
  service->Schedule(Notice("again", {2024, 4, 3, 9, 0, 0, 0}), "android_channel", 5);  // replaces 5 in place
  service->Cancel(7);
  service->Cancel(99);  // unknown: no error
  EXPECT_FALSE(engine->files().Exists(path()));  // written at the end of the frame
  service->Flush();

  const auto doc = nlohmann::json::parse(*engine->files().ReadAll(path()));
  ASSERT_EQ(doc["notifications"].size(), 1u);
  EXPECT_EQ(doc["notifications"][0],
            nlohmann::json::parse(R"({"id": 5, "channel": "android_channel", "title": "again",
              "text": "Text of again", "smallIcon": "icon_small", "largeIcon": "icon_large",
              "fireTime": "2024-04-03T09:00:00.000", "intentData": "{\"data\": \"200\"}"})"));
  EXPECT_EQ(doc["channels"][0]["id"], "android_channel");
  EXPECT_EQ(doc["channels"][0]["importance"], 3);

  service.reset();
  auto next = Open();
  ASSERT_EQ(Ids(*next), std::vector<int32_t>{5});
  EXPECT_EQ(next->scheduled()[0].notification.fireTime, (engine::LocalDateTime{2024, 4, 3, 9, 0, 0, 0}));
  EXPECT_EQ(next->scheduled()[0].notification.title, "again");
  EXPECT_TRUE(logLines.empty());
}

TEST_F(FileNotifications, TheOpeningNotificationIsTheOneTheLauncherNames) {
  Open()->Schedule(Notice("dinner", {2024, 4, 1, 9, 0, 0, 0}), "android_channel", 5);  // flushed when it ends
  EXPECT_EQ(Open()->LastOpenedNotification(), std::nullopt);
  const auto known = Open(5)->LastOpenedNotification();
  ASSERT_TRUE(known);
  EXPECT_EQ(known->id, 5);
  EXPECT_EQ(known->channel, "android_channel");
  EXPECT_EQ(known->content.title, "dinner");
  const auto unknown = Open(-8)->LastOpenedNotification();
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->id, -8);
  EXPECT_EQ(unknown->content.title, "");
}

TEST_F(FileNotifications, TheEngineFlushesAtTheEndOfEveryFrame) {
  auto service = Open();
  engine->SetNotificationService(service.get());
  StartWith([](engine::Scene&) {});
  engine->notifications().Schedule(Notice("dinner", {2024, 4, 1, 9, 0, 0, 0}), "android_channel", 5);
  Frames(1);
  EXPECT_EQ(Ids(*Open()), std::vector<int32_t>{5});
  engine->Shutdown();
  engine->SetNotificationService(nullptr);
}

TEST_F(FileNotifications, AFileItCannotReadIsLoggedAndTheReadableEntriesKept) {
  const std::pair<const char*, std::vector<int32_t>> cases[] = {
      {"not json", {}},
      {R"({"notifications": 5})", {}},
      {R"({"notifications": [{"id": "x", "fireTime": "2024-04-01T09:00:00.000"},
                             {"id": 4, "fireTime": "tomorrow"},
                             {"id": 6, "channel": "android_channel", "fireTime": "2024-04-01T09:00:00.000"}]})",
       {6}},
  };
  for (const auto& [text, kept] : cases) {
    std::string error;
    ASSERT_TRUE(engine->files().WriteAtomic(path(), text, false, &error)) << error;
    logLines.clear();
    EXPECT_EQ(Ids(*Open()), kept) << text;
    ASSERT_FALSE(logLines.empty()) << text;
    for (const std::string& line : logLines) EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
  }
}

TEST_F(FileNotifications, AFileNotReadSaysWhy) {
  struct Case {
    std::string text;  // empty: a named pipe at the path
    std::string why;
  };
  const Case cases[] = {
      {"", "it is a named pipe, not a file"},
      {std::string(FileNotificationService::kMaxFileBytes + 1, ' '), "it is larger than 4194304 bytes"},
      {R"({"notifications": [)", "it is not JSON"},
      {R"([{"notifications": []}])", "it is not a JSON object"},
      {R"({"notifications": 5})", "it holds no list \"notifications\""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path());
    if (c.text.empty())
      ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
    else
      ASSERT_TRUE(engine->files().WriteAtomic(path(), c.text, false, nullptr));
    logLines.clear();
    EXPECT_TRUE(Open()->scheduled().empty());
    EXPECT_EQ(logLines, std::vector<std::string>{"error: The scheduled notifications in " + path() +
                                                 " cannot be read (" + c.why + "); starting with none"});
  }
}

}  // namespace
