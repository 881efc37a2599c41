// The game's front over the phone's game-services SDK: it sets the SDK up at
// the first run, signs the player in when asked (the settings screen's
// Sign in button; nothing else asks), and, only while the player is signed
// in, sends the player's star total to the leaderboard, unlocks the
// cuisines' achievements and opens the platform's leaderboard and
// achievements screens. While the player is signed out every call is dropped
// at once: nothing is queued or sent later. Outcomes are ignored; the SDK
// keeps the only state (signed in or not), PlayService keeps none.
//
// Created: claims Instance (a second one removes its own object).
// First run, in order: the SDK's client configuration with nothing asked
// beyond sign-in, its initialisation, its debug logging on, its activation.
#pragma once

#include <string>

#include "engine/component.h"
#include "records/game_data.h"
#include "services/gpgs_ids.h"

namespace engine {
class GameServices;
}

namespace services {

class PlayService : public engine::ComponentOf<PlayService> {
 public:
  static constexpr const char* kTypeName = "PlayService";
  static inline PlayService* Instance = nullptr;

  // --- set in the scene ---
  GPGSIds ids;  // the game's leaderboard and achievements on the platform
  const records::GameData* gameData = nullptr;  // the player's record: the star total

  void SignIn();
  // Whether the SDK has the local player signed in (false without an instance).
  static bool IsSignedIn() { return SignedIn() != nullptr; }
  // Each of these asks the SDK first and returns at once while the player is
  // not signed in (or while there is no instance).
  // The player's currentStars to leaderboard_highscores (nothing without the record).
  static void AddScoreToLeaderboard();
  static void ShowLeaderboardUI();
  // 100 percent on the achievement, which unlocks it (again, if it already is).
  static void UnlockAchievement(const std::string& id);
  static void IncrementAchievement(const std::string& id, int stepsToIncrement);
  static void ShowAchievementsUI();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The SDK while the local player is signed in, else nullptr.
  static engine::GameServices* SignedIn();
};

}  // namespace services
