// The phone's game-services SDK as the game uses it: the player's sign-in,
// leaderboard scores, achievement progress and the platform's own
// leaderboard and achievements screens, drawn over the game. Every call that
// submits something reports its outcome to a completion handler on the main
// thread. The platform plugs its SDK in with Engine::SetGameServices;
// NullGameServices (never signed in, every call fails) serves until then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the game asks of the SDK when it builds its client. The defaults ask
// for nothing beyond the player's sign-in.
struct GameServicesClientConfig {
  bool enableSavedGames = false;
  bool requestServerAuthCode = false;
  bool forceRefresh = false;
  bool requestEmail = false;
  bool requestIdToken = false;
  std::vector<std::string> scopes;  // extra permission scopes
  std::string accountName;          // empty: the device's account
  bool hidePopups = false;          // hide the SDK's own pop-ups

  friend bool operator==(const GameServicesClientConfig&, const GameServicesClientConfig&) = default;
};

class GameServices {
 public:
  // The outcome of a request: true when the platform accepted it.
  using Completion = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  virtual void Initialize(const GameServicesClientConfig& config) = 0;
  // The SDK's own diagnostic lines in the log, marked as its own.
  virtual void SetDebugLogging(bool on) = 0;
  // From now on the SDK answers the calls below.
  virtual void Activate() = 0;

  virtual void SignInLocalPlayer(Completion done) = 0;
  virtual bool IsLocalPlayerSignedIn() const = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) = 0;
  // At 100 percent the achievement is unlocked.
  virtual void ReportProgress(const std::string& achievementId, double percent, Completion done) = 0;
  // Advances a step-counting achievement.
  virtual void IncrementAchievement(const std::string& achievementId, int steps, Completion done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
};

// No platform: nobody is ever signed in, every request fails at once and no screen opens.
class NullGameServices : public GameServices {
 public:
  void Initialize(const GameServicesClientConfig&) override {}
  void SetDebugLogging(bool) override {}
  void Activate() override {}
  void SignInLocalPlayer(Completion done) override { Fail(done); }
  bool IsLocalPlayerSignedIn() const override { return false; }
  void ReportScore(int64_t, const std::string&, Completion done) override { Fail(done); }
  void ReportProgress(const std::string&, double, Completion done) override { Fail(done); }
  void IncrementAchievement(const std::string&, int, Completion done) override { Fail(done); }
  void ShowLeaderboardUI() override {}
  void ShowAchievementsUI() override {}

 private:
  static void Fail(const Completion& done) {
    if (done) done(false);
  }
};

}  // namespace engine
