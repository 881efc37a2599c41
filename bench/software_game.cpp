#include "software_game.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "records/starting_records.h"

namespace bench {

namespace {

// Every cuisine's questions and their pictures, repeated k times in all.
void MultiplyContent(records::GameRecords& r, int k) {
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
  if (!mkdtemp(pattern.data())) return;
  dataDir_ = pattern;

  engine::EngineConfig config;
  config.dataPath = dataDir_;
  config.assetsPath = CQ_ASSETS_DIR;
  config.seed = 1;
  engine_ = std::make_unique<engine::Engine>(config);
  engine_->log().SetStderr(false);
  engine_->network().Force(true);

  platform::PlatformConfig pc;
  pc.width = width;
  pc.height = height;
  pc.assetsPath = config.assetsPath;
  pc.drawEveryFrame = true;
  platform_ = platform::CreateHeadlessPlatform(pc, engine_->log());
  if (!platform_) return;
  engine_->SetGraphics(&platform_->graphics());
  engine_->SetAudioDevice(&platform_->audio());

  records::LoadStartingRecords(engine_->resources(), engine_->log(), context_.gameRecords);
  MultiplyContent(context_.gameRecords, contentScale);
  engine_->scene().SetBuildScenes({[this](engine::Scene& scene) { app::BuildGameScene(scene, context_); }});
  engine_->scene().screenSize = platform_->screenSize();
  engine_->Start(0);
}

SoftwareGame::~SoftwareGame() {
  if (engine_) engine_->Shutdown();
  engine_.reset();
  platform_.reset();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void SoftwareGame::AdvanceFrame() {
  engine_->Frame(frameStep());
  engine_->scene().Draw(list_);
  platform_->Present(list_);
}

bool SoftwareGame::Screenshot(const std::string& pngPath) {
  engine_->scene().Draw(list_);
  return platform_->Screenshot(list_, pngPath);
}

int SoftwareGame::Play(const std::string& script, std::ostream& out) {
  std::istringstream in(script);
  return app::ScriptDriver(*this, out).Run(in);
}

int SoftwareGame::objectCount() const {
  int n = 0;
  for (const auto& root : engine_->scene().roots()) n += CountObjects(*root);
  return n;
}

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

const Screen* FindScreen(const std::string& name) {
  for (const Screen& s : Screens())
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace bench
