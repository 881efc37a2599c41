// A stand-in for the phone's game-services SDK on the desktop: one local
// player, the game's registration (its leaderboards and achievements, with
// the translation keys of their names) and the platform's two screens.
//
// - It answers only once activated; before that nobody is signed in and
//   every request fails.
// - Sign-in succeeds while the network is reachable and fails without it;
//   the player stays signed in, across runs, from then on.
// - It keeps its state in a file of the data folder, written at every
//   change: signed in or not, the best and the last score submitted to each
//   leaderboard, and each achievement's progress (percent and steps). A
//   damaged file is reported and the stand-in keeps what it could read.
// - Requests for a leaderboard or achievement outside the registration fail;
//   so does an increment of an achievement that counts no steps.
// - Completion handlers run on the main thread at the next frame.
// - With debug logging on, it writes its own lines, each beginning
//   "<Game Services SDK>", at the information level; problems with its file
//   are errors whatever the setting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_services.h"
#include "platform/game_services_screens.h"

namespace engine {
class Engine;
}

namespace platform {

struct GameServicesRegistration {
  struct Entry {
    std::string id;
    std::string nameKey;  // translation key of its name
    int totalSteps = 0;   // achievements counted in steps; 0: unlocked by progress alone
  };
  std::vector<Entry> leaderboards;
  std::vector<Entry> achievements;
};

class StandInGameServices final : public engine::GameServices {
 public:
  static constexpr const char* kFileName = "game_services.json";
  static constexpr size_t kMaxFileBytes = 1u << 20;  // a larger file counts as damaged

  StandInGameServices(engine::Engine& engine, GameServicesRegistration registration, TextLookup text);

  void Initialize(const engine::GameServicesClientConfig& config) override;
  void SetDebugLogging(bool on) override { debug_ = on; }
  void Activate() override;
  void SignInLocalPlayer(Completion done) override;
  bool IsLocalPlayerSignedIn() const override { return active_ && signedIn_; }
  void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) override;
  void ReportProgress(const std::string& achievementId, double percent, Completion done) override;
  void IncrementAchievement(const std::string& achievementId, int steps, Completion done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

  // What it keeps, by identifier.
  struct Score {
    int64_t best = 0;
    int64_t last = 0;
  };
  struct Progress {
    double percent = 0;
    int steps = 0;
  };
  const std::map<std::string, Score>& scores() const { return scores_; }
  const std::map<std::string, Progress>& achievements() const { return achievements_; }

 private:
  const GameServicesRegistration::Entry* Registered(const std::vector<GameServicesRegistration::Entry>& list,
                                                    const std::string& id) const;
  // Whether a request may go ahead; else it is logged and fails.
  bool Serves(const char* request, const Completion& done);
  void Finish(const Completion& done, bool success);
  void Debug(std::string_view line);
  void Load();
  void Save();

  engine::Engine& engine_;
  GameServicesRegistration registration_;
  TextLookup text_;
  std::string path_;
  bool debug_ = false;
  bool active_ = false;
  bool signedIn_ = false;
  std::map<std::string, Score> scores_;
  std::map<std::string, Progress> achievements_;
};

}  // namespace platform
