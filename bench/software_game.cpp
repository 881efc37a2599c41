/*
 * Runs the real game without a window on a throwaway data folder, and drives it by script or frame
 * by frame. The constructor sets up folder, options and content before starting the game; the
 * other calls pass through to it, so ok() must be checked first. The screen table supplies the
 * scripts that Play takes.
 */
#include "software_game.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/game.h"
#include "engine/engine.h"
#include "records/game_records.h"

namespace bench {

namespace {

// Every cuisine's questions and their pictures, repeated k times in all.
void MultiplyContent(records::GameRecords& r, int k) {
  // The copy is needed because inserting a vector's own range into itself is undefined. With 10
  // questions and k = 3 the list ends at 30, and entry 23 repeats entry 3; the pictures below
  // follow the same order, so indexes still match.
  for (auto& data : r.questionData) {
    const auto shipped = data.questions;
    for (int i = 1; i < k; ++i) data.questions.insert(data.questions.end(), shipped.begin(), shipped.end());
  }
  for (auto& data : r.questionSpriteData) {
    const auto shipped = data.questionSprites;
    for (int i = 1; i < k; ++i)
      data.questionSprites.insert(data.questionSprites.end(), shipped.begin(), shipped.end());
  }
}

int CountObjects(const engine::Object& o) {
  int n = 1;
  for (const auto& child : o.children()) n += CountObjects(*child);
  return n;
}

}  // namespace

SoftwareGame::SoftwareGame(int contentScale, int width, int height) {
  std::string pattern = (std::filesystem::temp_directory_path() / "cq-bench-game-XXXXXX").string();
  // Leaves game_ null and started_ false, so ok() reports the failure.
  if (!mkdtemp(pattern.data())) return;
  dataDir_ = pattern;
  app::Options options;
  options.headless = true;
  options.dataDir = dataDir_;
  options.assetsDir = CQ_ASSETS_DIR;
  options.seed = 1;
  options.width = width;
  options.height = height;
  options.systemLanguage = "en";
  app::GameTweaks tweaks;
  tweaks.drawEveryFrame = true;
  tweaks.quiet = true;
  tweaks.startingRecords = [contentScale](records::GameRecords& r) { MultiplyContent(r, contentScale); };
  game_ = std::make_unique<app::Game>(std::move(options), std::move(tweaks));
  started_ = game_->Start() == 0;
}

SoftwareGame::~SoftwareGame() {
  game_.reset();  // the quit moment, as a player leaving the game
  // Removal follows the game's end, so files written while quitting go too, and its errors are
  // ignored.
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void SoftwareGame::AdvanceFrame() { game_->AdvanceFrame(); }

engine::Engine& SoftwareGame::engine() { return game_->engine(); }

const engine::DrawList& SoftwareGame::drawList() const { return game_->drawList(); }

int SoftwareGame::Play(const std::string& script, std::ostream& out) {
  std::istringstream in(script);
  // The driver lasts for one call but the game carries on, so a second script starts from the
  // screen where the first ended.
  return app::ScriptDriver(*game_, out).Run(in);
}

int SoftwareGame::objectCount() {
  int n = 0;
  // A scene can have several roots; each adds itself and its whole subtree.
  for (const auto& root : engine().scene().roots()) n += CountObjects(*root);
  return n;
}

// At 60 frames a second, the opening 90 frames last 1.5 s, so the tutorial is already open when
// Button_Skip is tapped.
const std::vector<Screen>& Screens() {
  // The tutorial opens by itself 1.2 s after the first start; each screen is given a second to settle.
  static const std::vector<Screen> screens = {
      {"start", "frames 90\ntap Tutorial/Button_Skip\nframes 60\n"},
      {"tutorial", "frames 120\n"},
      {"main", "frames 90\ntap Tutorial/Button_Skip\nframes 30\ntap Button_Play\nframes 60\n"},
      {"cuisine",
       "frames 90\ntap Tutorial/Button_Skip\nframes 30\ntap Button_Play\nframes 30\ntap Category_BASIC\nframes 60\n"},
      {"question",
       "frames 90\ntap Tutorial/Button_Skip\nframes 30\ntap Button_Play\nframes 30\ntap Category_BASIC\nframes 30\n"
       "tap CategoryMenu_BASIC/Question_0\nframes 60\n"},
  };
  return screens;
}

// The match is exact and case-sensitive. The pointer stays valid until the program exits, since
// the table is static and const; an unknown name gives null.
const Screen* FindScreen(const std::string& name) {
  for (const Screen& s : Screens())
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace bench
