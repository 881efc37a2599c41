// Everything the game writes, it reads back: the player's save and the
// stand-in notification service's file driven past each of their limits
// (by the notification service's answers, by a hand-edited file, by an older
// game's file), over two starts of the game's own scene. The second start
// loads everything the first one wrote: no file is refused, the player keeps
// their stars and identity.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "engine/web.h"
#include "platform/file_notification_service.h"
#include "records/record_json.h"
#include "records/save_manager.h"
#include "records/starting_records.h"
#include "records/string_stream.h"
#include "support/engine_fixture.h"
#include "support/stand_in_file.h"

namespace {

namespace fs = std::filesystem;
using platform::FileNotificationService;

// Answers the pull with the body of the start, and every report at once.
class AnswerAtOnce : public engine::WebBackend {
 public:
  explicit AnswerAtOnce(std::string body) : body_(std::move(body)) {}
  void Get(const engine::WebRequest& request, Done done) override {
    done(request.url.find("action=getNotifications") != std::string::npos ? body_ : "", "");
  }

 private:
  std::string body_;
};

// Entries first..first+count-1; each title and text this many bytes.
std::string Answer(int first, int count, bool deletable, size_t textBytes) {
  std::string body = R"({"result":[)";
  const std::string text(textBytes, 't');
  for (int id = first; id < first + count; ++id)
    body += (id > first ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"title_en":")" + text +
            R"(","desc_en":")" + text + R"(","time_format":"HOURS","s_icon":"s","l_icon":"l","time":1,"isDeletable":)" +
            (deletable ? "true" : "false") + "}";
  return body + "]}";
}

using cqtest::StandInFile;

class WrittenFiles : public cqtest::EngineTest {
 protected:
  std::string DataFile(const std::string& name) const { return engine::JoinPath(dir.path(), name); }
  std::string PlayerFile() const { return DataFile("game_data/game_saves/gamedata.txt"); }

  void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(engine->files().WriteAtomic(path, bytes, false, &error)) << error;
  }
  // The player as the runs before left them: 12 stars, an identity, and what the row adds.
  void WritePlayer(const std::function<void(records::GameData&)>& change) {
    records::GameData player;
    player.userId = kUserId;
    player.currentStars = 12;
    player.savedReset = true;
    player.isNoob = false;
    player.notificationsANDROID.push_back({false, 1, "Kept", "for good", "s", "l", records::NotificationTimeFormat::DAYS});
    if (change) change(player);
    WriteFile(PlayerFile(), records::EncodeStringStream(records::ToJson(player)));
  }

  // One start of the game with this pull answer, to its quit. Returns what was loaded before the first frame.
  struct Loaded {
    records::GameData player;
    size_t standInEntries = 0;
    std::vector<std::string> problems;  // error and warning lines
  };
  Loaded Start(const std::string& answer) {
    MakeEngine("English");
    engine->web().SetBackend(std::make_unique<AnswerAtOnce>(answer));
    engine->files().durableWrites = false;
    logLines.clear();
    app::GameContext context;
    records::LoadStartingRecords(engine->resources(), engine->log(), context.gameRecords);
    context.notificationSettings = {"notify.test", "com.cuisinequiz.test", ""};
    FileNotificationService standIn(engine->files(), engine->log(), DataFile(FileNotificationService::kFileName), {});
    engine->SetNotificationService(&standIn);
    Loaded loaded;
    loaded.standInEntries = standIn.scheduled().size();
    StartWith([&](engine::Scene& s) { app::BuildGameScene(s, context); });
    loaded.player = context.gameRecords.gameData;
    for (const std::string& line : logLines)
      if (line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) loaded.problems.push_back(line);
    for (int i = 0; i < 5; ++i) Frames(1);  // the pull, its answer and the reports
    engine->Shutdown();                      // the quit: everything is saved
    engine->SetNotificationService(nullptr);
    return loaded;
  }

  static constexpr const char* kUserId = "5f0c3a52-8d1e-4c7b-9a3f-2b6d8e1f4a90";
};

TEST_F(WrittenFiles, EveryFileDrivenPastItsLimitLoadsWholeAtTheNextStart) {
  struct Case {
    const char* file;  // the file that went past a limit
    const char* how;   // how it got there
    std::function<void()> prepare;
    std::string answer;  // the pull's answer at the first start
    // What the next start loads:
    size_t userIdBytes;
    size_t records;       // the player's notification records
    long standInEntries;  // the stand-in's scheduled notifications; -1: fewer than found and pulled (oldest dropped)
    bool copyKept = false;  // the file the first start could not read stays beside it as <name>.damaged
  };
  const std::string none = R"({"result":[]})";
  const Case cases[] = {
      {"gamedata.txt", "one pull of 1,000 deletable entries after one undeletable record",
       [&] { WritePlayer(nullptr); }, Answer(1000, 1000, true, 20), 36, 1000, 999},
      {"gamedata.txt", "an undeletable entry with a 1 MB title",
       [&] { WritePlayer(nullptr); }, Answer(7, 1, false, 500000), 36, 1, 0},
      {"gamedata.txt", "a userId of 16,777,157 bytes written by hand",
       [&] {
         WriteFile(PlayerFile(), records::EncodeStringStream(R"({"currentStars":12,"userId":")" +
                                                             std::string(16777157, 'u') + R"("})"));
       },
       none, 512, 0, 0},
      {"gamedata.txt", "1,200 notification records saved by an older game",
       [&] {
         WritePlayer([](records::GameData& p) {
           for (int id = 2; id <= 1200; ++id)
             p.notificationsANDROID.push_back({false, id, "T", "t", "s", "l", records::NotificationTimeFormat::DAYS});
         });
       },
       none, 36, 1000, 0},
      {"notifications.json", "25,000 entries in a compact file of 3.7 MB, rewritten indented",
       [&] {
         WritePlayer(nullptr);
         WriteFile(DataFile(FileNotificationService::kFileName), StandInFile(25000, 0));
       },
       Answer(30000, 10, true, 20), 36, 11, 25010},
      {"notifications.json", "a pull onto a file near its limit",
       [&] {
         WritePlayer(nullptr);
         WriteFile(DataFile(FileNotificationService::kFileName), StandInFile(8800, 150));
       },
       Answer(30000, 400, true, 512), 36, 401, -1},
      {"notifications.json", "5.0 MB written by an older game",
       [&] {
         WritePlayer(nullptr);
         WriteFile(DataFile(FileNotificationService::kFileName), StandInFile(34000, 0));
       },
       Answer(30000, 3, true, 20), 36, 4, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.how);
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    c.prepare();
    const std::string found = engine->files().ReadAll(DataFile(FileNotificationService::kFileName)).value_or("");
    Start(c.answer);
    const std::string standIn = DataFile(FileNotificationService::kFileName);
    const auto written = nlohmann::json::parse(*engine->files().ReadAll(standIn), nullptr, false);
    ASSERT_TRUE(written.is_object());

    const Loaded next = Start(R"({"result":[]})");
    EXPECT_TRUE(next.problems.empty()) << testing::PrintToString(next.problems);
    EXPECT_EQ(next.player.currentStars, 12);
    EXPECT_EQ(next.player.userId.size(), c.userIdBytes);
    if (c.userIdBytes == 36) {
      EXPECT_EQ(next.player.userId, kUserId);
    }
    EXPECT_EQ(next.player.notificationsANDROID.size(), c.records);
    EXPECT_LE(fs::file_size(PlayerFile()), records::SaveManager::kMaxFileBytes);
    EXPECT_LE(fs::file_size(standIn), FileNotificationService::kMaxFileBytes);
    if (c.copyKept) {
      EXPECT_EQ(engine->files().ReadAll(standIn + ".damaged"), found);
    } else {
      EXPECT_FALSE(fs::exists(standIn + ".damaged"));
    }
    EXPECT_EQ(next.standInEntries, written["notifications"].size());  // everything the first start wrote
    if (c.standInEntries >= 0) {
      EXPECT_EQ(next.standInEntries, static_cast<size_t>(c.standInEntries));
    } else {
      EXPECT_LT(next.standInEntries, 8800u + 400u);
    }
  }
}

}  // namespace
