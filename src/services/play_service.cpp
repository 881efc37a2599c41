/*
 * Passes the game's sign-in, score and achievement requests to the SDK that the engine holds. The
 * object that owns Instance prepares the SDK in Start; the static calls then reach it through
 * SignedIn, which asks for the sign-in state afresh each time, so a change of state counts from
 * the next call.
 */
#include "services/play_service.h"

#include "engine/engine.h"
#include "engine/instance.h"

namespace services {
namespace {

// The outcome of every request is left alone.
void Ignore(bool /*success*/) {}

}  // namespace

void PlayService::Awake() { engine::ClaimInstance(Instance, *this); }

void PlayService::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void PlayService::Start() {
  // An object that does not hold Instance stops here, so it does not set the SDK up a second time.
  if (Instance != this) return;
  engine::GameServices& sdk = engine().gameServices();
  const engine::GameServicesClientConfig config;  // no saved games, codes, tokens, scopes or account; pop-ups shown
  sdk.Initialize(config);
  sdk.SetDebugLogging(true);
  sdk.Activate();
}

// Goes to the SDK directly, because SignedIn gives nullptr until the player has signed in.
void PlayService::SignIn() { engine().gameServices().SignInLocalPlayer(Ignore); }

engine::GameServices* PlayService::SignedIn() {
  if (!Instance) return nullptr;
  engine::GameServices& sdk = Instance->engine().gameServices();
  return sdk.IsLocalPlayerSignedIn() ? &sdk : nullptr;
}

void PlayService::AddScoreToLeaderboard() {
  engine::GameServices* sdk = SignedIn();
  if (!sdk) return;
  // Instance is not null here, since SignedIn has just returned an SDK through it.
  if (!Instance->gameData) return;
  sdk->ReportScore(static_cast<int64_t>(Instance->gameData->currentStars), Instance->ids.leaderboard_highscores, Ignore);
}

void PlayService::ShowLeaderboardUI() {
  if (engine::GameServices* sdk = SignedIn()) sdk->ShowLeaderboardUI();
}

void PlayService::UnlockAchievement(const std::string& id) {
  if (engine::GameServices* sdk = SignedIn()) sdk->ReportProgress(id, 100.0, Ignore);
}

void PlayService::IncrementAchievement(const std::string& id, int stepsToIncrement) {
  if (engine::GameServices* sdk = SignedIn()) sdk->IncrementAchievement(id, stepsToIncrement, Ignore);
}

void PlayService::ShowAchievementsUI() {
  if (engine::GameServices* sdk = SignedIn()) sdk->ShowAchievementsUI();
}

}  // namespace services
