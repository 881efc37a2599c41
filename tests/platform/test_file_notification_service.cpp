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
#include "support/stand_in_file.h"
#include "support/unreadable_file.h"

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
      // Identifiers out of range are left out, never wrapped (the largest unsigned would be -1).
      {R"({"notifications": [{"id": 18446744073709551615, "fireTime": "2024-04-01T09:00:00.000"},
                             {"id": 2147483648, "fireTime": "2024-04-01T09:00:00.000"},
                             {"id": -2147483649, "fireTime": "2024-04-01T09:00:00.000"},
                             {"id": 7.0, "fireTime": "2024-04-01T09:00:00.000"},
                             {"id": -2147483648, "fireTime": "2024-04-01T09:00:00.000"}]})",
       {-2147483647 - 1}},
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
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("error: The scheduled notifications in " + path() + " cannot be read (" + c.why +
                                    "); starting with none",
                                0),
              0u)
        << logLines[0];
  }
}

using cqtest::StandInFile;

// Whatever was there before and whatever is scheduled, the file written is
// one the next start reads whole: indented while it fits the read limit,
// without indentation past it, and without its oldest notifications (with a
// warning) when even that would not fit.
TEST_F(FileNotifications, NeverWritesAFileLargerThanItReads) {
  struct Case {
    const char* name;
    int before;          // entries in the file found at the start
    size_t beforeText;   // bytes of each of their two texts
    int scheduled;       // entries scheduled in this run (identifiers from 100001 on)
    size_t text;         // bytes of each of their title and text
    bool indented;       // the file is written as before, indented
    bool dropsOldest;
  };
  const Case cases[] = {
      {"a few", 3, 10, 2, 10, true, false},
      {"25,000 entries in a compact file of 3.7 MB", 25000, 0, 1, 0, false, false},
      {"more than fit even without indentation", 8000, 150, 1000, 512, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    ASSERT_TRUE(engine->files().WriteAtomic(path(), StandInFile(c.before, c.beforeText), false, &error)) << error;
    logLines.clear();
    std::vector<int32_t> written;
    {
      auto service = Open();
      ASSERT_EQ(service->scheduled().size(), static_cast<size_t>(c.before));
      const std::string text(c.text, 'y');
      for (int i = 0; i < c.scheduled; ++i)
        service->Schedule({text, text, "s", "l", {2024, 4, 2, 9, 0, 0, 0}, "{}"}, "android_channel", 100001 + i);
      service->Flush();
      written = Ids(*service);
    }
    const std::string file = *engine->files().ReadAll(path());
    EXPECT_LE(file.size(), FileNotificationService::kMaxFileBytes);
    EXPECT_EQ(file.rfind("{\n  \"channels\"", 0) == 0, c.indented);
    size_t warnings = 0;
    for (const std::string& line : logLines) {
      EXPECT_EQ(line.rfind("error: ", 0), std::string::npos) << line;
      warnings += line.find("the ") != std::string::npos && line.find(" oldest are dropped") != std::string::npos;
    }
    EXPECT_EQ(warnings, c.dropsOldest ? 1u : 0u);
    EXPECT_EQ(written.size() < static_cast<size_t>(c.before + c.scheduled), c.dropsOldest);
    EXPECT_EQ(written.back(), 100000 + c.scheduled);  // the newest are kept

    // The next start reads everything that was written.
    logLines.clear();
    EXPECT_EQ(Ids(*Open()), written);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
  }
}

// What is found at the start and can't be read: a file too large or damaged
// is kept beside itself before this run writes its own; one that could not
// be read at all, or whose copy can't be kept, is not replaced during the
// run (said once, not at every flush).
TEST_F(FileNotifications, AFileFoundUnreadableIsKeptAsACopyOrNotReplaced) {
  struct Case {
    const char* name;
    std::string bytes;
    bool unreadable;
    bool copyIsFolder;
    const char* logged;
    bool replaced;
  };
  std::string tooLarge = StandInFile(1, 10);
  tooLarge.insert(tooLarge.size() - 1, "," + std::string(FileNotificationService::kMaxFileBytes, ' ') + "\"x\":1");
  const Case cases[] = {
      {"larger than the limit", tooLarge, false, false, "(it is larger than 4194304 bytes)", true},
      {"not JSON", "not json", false, false, "cannot be read (it is not JSON); starting with none; the file is kept as", true},
      {"no permission to read", StandInFile(2, 10), true, false, "(Permission denied)", false},
      {"not JSON, copy can't be kept", "not json", false, true, "it cannot be kept as", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cqtest::TempDir folder;
    const std::string file = engine::JoinPath(folder.path(), FileNotificationService::kFileName);
    std::string error;
    ASSERT_TRUE(engine->files().WriteAtomic(file, c.bytes, false, &error)) << error;
    if (c.copyIsFolder) std::filesystem::create_directory(file + ".damaged");
    cqtest::UnreadableFiles files;
    if (c.unreadable) files.unreadable.insert(file);
    logLines.clear();
    {
      FileNotificationService service(files, engine->log(), file, std::nullopt);
      EXPECT_TRUE(service.scheduled().empty());
      for (int frame = 0; frame < 3; ++frame) {
        service.Schedule(Notice("dinner", {2024, 4, 1, 9, 0, 0, 0}), "android_channel", 5 + frame);
        service.Flush();
      }
    }
    ASSERT_EQ(logLines.size(), 1u) << testing::PrintToString(logLines);
    EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
    if (!c.replaced) {
      EXPECT_EQ(*engine->files().ReadAll(file), c.bytes);
      continue;
    }
    EXPECT_EQ(*engine->files().ReadAll(file + ".damaged"), c.bytes);
    logLines.clear();
    FileNotificationService next(files, engine->log(), file, std::nullopt);
    EXPECT_EQ(Ids(next), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_TRUE(logLines.empty());
  }
}

// Members the service doesn't read are dropped as the file is parsed, however
// many there are, and the ones it reads still come through.
TEST_F(FileNotifications, MembersItDoesNotReadAreDroppedWhileParsing) {
  std::string text = R"({"notifications":[{"id":3,"title":"kept",)";
  for (int i = 0; i < 150000; ++i) text += "\"k" + std::to_string(i) + "\":0,";
  text += R"("fireTime":"2024-04-01T09:00:00.000"}],)";
  for (int i = 0; i < 50000; ++i) text += "\"t" + std::to_string(i) + "\":[],";
  text += R"("title":"not an entry"})";
  std::string error;
  ASSERT_LT(text.size(), FileNotificationService::kMaxFileBytes);
  ASSERT_TRUE(engine->files().WriteAtomic(path(), text, false, &error)) << error;
  auto service = Open();
  ASSERT_EQ(Ids(*service), std::vector<int32_t>{3});
  EXPECT_EQ(service->scheduled()[0].notification.title, "kept");
  EXPECT_TRUE(logLines.empty());
}

}  // namespace
