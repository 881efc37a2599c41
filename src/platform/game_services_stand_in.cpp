/*
 * Keeps one local player's sign-in, scores and achievement progress in memory, with a JSON file as
 * the lasting copy. The constructor loads that file, and Activate must follow before a request can
 * succeed. Score and progress requests pass the gate in Serves, look up their entry in the
 * registration, change a map, save the whole state and queue their completion. The two screens are
 * filled from lines built on the spot by matching the registration with those maps, so a screen
 * already open does not follow later changes.
 */
#include "platform/game_services_stand_in.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/json_integer.h"

namespace platform {
namespace {

constexpr std::string_view kMark = "<Game Services SDK> ";

std::string Marked(std::string_view line) { return std::string(kMark) + std::string(line); }

// %g keeps six significant digits and drops trailing zeros: 50.0 gives "50%", 100.0 / 3 gives
// "33.3333%".
std::string Percent(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%g%%", percent);
  return text;
}

}  // namespace

StandInGameServices::StandInGameServices(engine::Engine& engine, GameServicesRegistration registration,
                                         TextLookup text)
    : engine_(engine),
      registration_(std::move(registration)),
      text_(std::move(text)),
      path_(engine::JoinPath(engine.persistentDataPath(), kFileName)) {
  // Runs last, since it needs path_; debug logging is still off here, so only errors can be logged
  // while loading.
  Load();
}

// --- set-up ---

void StandInGameServices::Initialize(const engine::GameServicesClientConfig& config) {
  // Compares with a default configuration, so one that asks for nothing extra passes silently. The
  // configuration is not stored and changes nothing else.
  if (!(config == engine::GameServicesClientConfig{}))
    engine_.log().Warning(Marked(
        "The stand-in serves sign-in, scores and achievements only; the client configuration's other requests "
        "are ignored"));
}

void StandInGameServices::Activate() {
  // signedIn_ may already be true from the file, so a player from an earlier run counts as signed
  // in from this moment, without a network check.
  active_ = true;
  Debug(signedIn_ ? "Active; the local player is signed in" : "Active; the local player is not signed in");
}

// --- requests ---

bool StandInGameServices::Serves(const char* request, const Completion& done) {
  if (active_ && signedIn_) return true;
  Debug(std::string(request) + (active_ ? " refused: the local player is not signed in" : " refused: not active"));
  // The refusal is completed here, so a caller that gets false must just return; calling Finish
  // again would run the handler twice.
  Finish(done, false);
  return false;
}

void StandInGameServices::Finish(const Completion& done, bool success) {
  // The handler is captured by value because the caller's copy may be gone when the queue runs. An
  // empty handler is skipped, as calling it would throw.
  if (done) engine_.mainQueue().Post([done, success] { done(success); });
}

void StandInGameServices::SignInLocalPlayer(Completion done) {
  if (!active_) {
    Debug("Sign-in refused: not active");
    return Finish(done, false);
  }
  if (signedIn_) {
    Debug("Sign-in: the local player is signed in already");
    return Finish(done, true);
  }
  // Checked only after the signed-in case, so a player who is already signed in succeeds offline
  // too.
  if (!engine_.network().reachable()) {
    Debug("Sign-in failed: the network is not reachable");
    return Finish(done, false);
  }
  signedIn_ = true;
  Save();
  Debug("Signed in the local player");
  Finish(done, true);
}

// The pointer leads into the registration's own vector, so it stays good only while that list is
// unchanged. With duplicate identifiers the first entry wins.
const GameServicesRegistration::Entry* StandInGameServices::Registered(
    const std::vector<GameServicesRegistration::Entry>& list, const std::string& id) const {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.id == id; });
  return it == list.end() ? nullptr : &*it;
}

void StandInGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  if (!Serves("Score", done)) return;
  if (!Registered(registration_.leaderboards, leaderboardId)) {
    Debug("Score refused: no leaderboard " + leaderboardId);
    return Finish(done, false);
  }
  // A first score becomes both best and last, even a negative one; starting from a default of 0
  // would leave 0 as the best. Later, 50 followed by 30 keeps best 50 and sets last to 30.
  auto [it, fresh] = scores_.try_emplace(leaderboardId, Score{score, score});
  it->second.last = score;
  if (!fresh) it->second.best = std::max(it->second.best, score);
  Save();
  Debug("Score " + std::to_string(score) + " submitted to " + leaderboardId + " (best " +
        std::to_string(it->second.best) + ")");
  Finish(done, true);
}

void StandInGameServices::ReportProgress(const std::string& achievementId, double percent, Completion done) {
  if (!Serves("Progress", done)) return;
  const auto* entry = Registered(registration_.achievements, achievementId);
  // NaN, infinities and negative values are refused, while anything above 100 is accepted and
  // capped below.
  if (!entry || !std::isfinite(percent) || percent < 0) {
    Debug("Progress refused: " + (entry ? "not a percentage" : "no achievement " + achievementId));
    return Finish(done, false);
  }
  Progress& p = achievements_[achievementId];
  p.percent = std::max(p.percent, std::min(percent, 100.0));
  // Steps follow from the kept percentage, rounded down, and never decrease: 30% of 8 steps is
  // 2.4, so 2.
  if (entry->totalSteps > 0) p.steps = std::max(p.steps, static_cast<int>(p.percent * entry->totalSteps / 100.0));
  Save();
  // Logs the percentage as reported, but judges "(unlocked)" by the kept one, which may be higher.
  Debug("Progress " + Percent(percent) + " reported on " + achievementId +
        (p.percent >= 100 ? " (unlocked)" : ""));
  Finish(done, true);
}

void StandInGameServices::IncrementAchievement(const std::string& achievementId, int steps, Completion done) {
  if (!Serves("Increment", done)) return;
  const auto* entry = Registered(registration_.achievements, achievementId);
  if (!entry || entry->totalSteps <= 0 || steps <= 0) {
    Debug("Increment refused: " + std::string(!entry               ? "no achievement " + achievementId
                                              : entry->totalSteps <= 0 ? achievementId + " counts no steps"
                                                                       : "no steps to add"));
    return Finish(done, false);
  }
  Progress& p = achievements_[achievementId];
  // Comparing with the steps left avoids overflow in p.steps + steps. With 8 of 10 done, adding 5
  // exceeds the 2 left and gives 10.
  p.steps = steps > entry->totalSteps - p.steps ? entry->totalSteps : p.steps + steps;
  // A higher percentage reported earlier stays. At the full step count the division gives exactly
  // 100, which unlocks the achievement.
  p.percent = std::max(p.percent, 100.0 * p.steps / entry->totalSteps);
  Save();
  Debug("Increment of " + std::to_string(steps) + " on " + achievementId + ": " + std::to_string(p.steps) + " of " +
        std::to_string(entry->totalSteps) + " steps");
  Finish(done, true);
}

// --- the screens ---

void StandInGameServices::ShowLeaderboardUI() {
  if (!Serves("Leaderboard screen", {})) return;
  std::vector<LeaderboardLine> lines;
  for (const auto& board : registration_.leaderboards) {
    const auto it = scores_.find(board.id);
    // A leaderboard without a score gets an empty best, which the screen shows as a text instead
    // of a rank row.
    lines.push_back({board.nameKey, it == scores_.end() ? std::nullopt : std::optional<int64_t>(it->second.best)});
  }
  OpenLeaderboardScreen(engine_.scene(), text_, lines);
  Debug("Leaderboard screen shown");
}

void StandInGameServices::ShowAchievementsUI() {
  if (!Serves("Achievements screen", {})) return;
  std::vector<AchievementLine> lines;
  for (const auto& a : registration_.achievements) {
    const auto it = achievements_.find(a.id);
    const double percent = it == achievements_.end() ? 0 : it->second.percent;
    // Unlocking is judged before the fraction is cut: 99.9 stays locked and shows 99%, and 0.5
    // becomes 0, shown as plain locked.
    lines.push_back({a.nameKey, percent >= 100, static_cast<int>(percent)});
  }
  OpenAchievementsScreen(engine_.scene(), text_, lines);
  Debug("Achievements screen shown");
}

// --- the log and the file ---

void StandInGameServices::Debug(std::string_view line) {
  if (debug_) engine_.log().Info(Marked(line));
}

void StandInGameServices::Load() {
  engine::FileSystem& files = engine_.files();
  if (!files.Exists(path_)) return;
  engine::Log& log = engine_.log();
  // The data folder is outside input: only a regular file of a sane size is read (never a pipe or a device).
  const auto text = files.ReadRegularFile(path_, kMaxFileBytes).bytes;
  // With exceptions off, bad JSON gives a discarded value; that and the null of an unreadable file
  // both fail the is_object test.
  const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!json.is_object()) {
    log.Error(Marked(path_ + (text ? " is damaged (not a JSON object)" : " cannot be read") +
                     "; the local player starts signed out with nothing submitted"));
    return;
  }
  // Stands in for a section of the wrong type so that its loop runs zero times. Being a named
  // object, it lets the conditional yield a reference, not a temporary that would die before
  // items() is walked.
  static const nlohmann::json kNone = nlohmann::json::object();
  const auto damaged = [&](const std::string& part) { log.Error(Marked(path_ + ": " + part + " is damaged; left out")); };
  if (const auto it = json.find("signedIn"); it != json.end()) {
    if (it->is_boolean())
      signedIn_ = it->get<bool>();
    else
      damaged("signedIn");
  }
  if (const auto it = json.find("scores"); it != json.end()) {
    if (!it->is_object()) damaged("scores");
    for (const auto& [id, s] : (it->is_object() ? *it : kNone).items()) {
      // Both numbers must be good or the whole entry is left out. Identifiers are not checked
      // against the registration, so unregistered ones are kept and saved again.
      const auto best = s.is_object() && s.contains("best") ? engine::WholeNumberIn<int64_t>(s["best"]) : std::nullopt;
      const auto last = s.is_object() && s.contains("last") ? engine::WholeNumberIn<int64_t>(s["last"]) : std::nullopt;
      if (best && last)
        scores_[id] = {*best, *last};
      else
        damaged("the score of " + id);
    }
  }
  if (const auto it = json.find("achievements"); it != json.end()) {
    if (!it->is_object()) damaged("achievements");
    for (const auto& [id, a] : (it->is_object() ? *it : kNone).items()) {
      const auto steps = a.is_object() && a.contains("steps") ? engine::WholeNumberIn<int>(a["steps"], 0) : std::nullopt;
      // steps has a value only if a is an object, and contains comes before a["percent"] because
      // reading a missing key of a constant object is undefined.
      const bool good = steps && a.contains("percent") && a["percent"].is_number() &&
                        a["percent"].get<double>() >= 0 && a["percent"].get<double>() <= 100;
      if (good)
        achievements_[id] = {a["percent"].get<double>(), *steps};
      else
        damaged("the progress of " + id);
    }
  }
}

void StandInGameServices::Save() {
  // Both sections start as empty objects, so they are present in the file even with no entries.
  nlohmann::json json = {{"signedIn", signedIn_}, {"scores", nlohmann::json::object()},
                         {"achievements", nlohmann::json::object()}};
  for (const auto& [id, s] : scores_) json["scores"][id] = {{"best", s.best}, {"last", s.last}};
  for (const auto& [id, p] : achievements_) json["achievements"][id] = {{"percent", p.percent}, {"steps", p.steps}};
  engine::FileSystem& files = engine_.files();
  std::string error;
  // A failed write is only logged: the request still completes as successful, and the next save
  // writes the full state again.
  if (!files.WriteAtomic(path_, json.dump(2), files.durableWrites, &error))
    engine_.log().Error(Marked(path_ + " cannot be written: " + error));
}

}  // namespace platform
