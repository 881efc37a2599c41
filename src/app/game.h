// The whole game as one program: the engine, the platform backend (window or
// headless), the network poller, the game-services stand-in, what the game
// owns for the run, and the frame loop, free-running or driven by a script.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_context.h"
#include "app/host.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "app/signal_watch.h"
#include "engine/draw_list.h"
#include "engine/folder_lock.h"

namespace engine {
class NotificationService;
}  // namespace engine

namespace platform {
class Platform;
class StandInGameServices;
class DesktopNotificationService;
class StandInAds;
}  // namespace platform

namespace app {

// What a benchmark changes in a game run in its process: every frame drawn
// even headless (as a window without a GPU draws it), the log kept off
// standard error, and the starting records changed before the scene is built.
struct GameTweaks {
  bool drawEveryFrame = false;
  bool quiet = false;
  std::function<void(records::GameRecords&)> startingRecords;
};

class Game : public DriverHost {
 public:
  explicit Game(Options options, GameTweaks tweaks = {});
  ~Game() override;
  // Runs to the end; returns the process's exit status (kDataFolderInUse when
  // another game holds the data folder: then no file in it is touched).
  int Run();
  static constexpr int kDataFolderInUse = 3;
  // The start of Run: the data folder claimed, the platform opened, the scene
  // built and started, no frame played. 0, or the exit status Run would give.
  int Start();
  // One frame of a live run driven from outside (the browser's frame loop):
  // dt real seconds, drawn when the screen is shown.
  void LiveFrame(float dt) { Frame(dt, true); }
  // The last frame's draw list.
  const engine::DrawList& drawList() const { return drawList_; }

  engine::Engine& engine() override { return *engine_; }
  void AdvanceFrame() override;
  float frameStep() const override { return kFixedStep; }
  bool Screenshot(const std::string& pngPath) override;
  std::vector<std::string> DumpRecords() override { return context_.dumpRecords(); }
  std::string WindowTitle() override;
  platform::StandInAds* standInAds() override { return ads_.get(); }
  engine::Vec2 ToOutput(engine::Vec2 gamePixel) override;

  static constexpr float kFixedStep = 1.0f / 60.0f;

 private:
  std::string DataFolder() const;
  // Takes the data folder's lock, or says in one line why it can't.
  bool ClaimDataFolder();
  bool Setup();
  void Frame(float dt, bool present);
  int RunFree();
  int RunScript();
  std::string FindAssets() const;

  Options options_;
  GameTweaks tweaks_;
  std::optional<engine::FolderLock> folderLock_;  // held until everything below has ended
  SignalWatch signals_;
  GameContext context_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<host::NetworkWatch> networkWatch_;
  std::unique_ptr<platform::StandInGameServices> gameServices_;
  std::unique_ptr<engine::NotificationService> notifications_;  // outlives the engine
  platform::DesktopNotificationService* desktopNotifications_ = nullptr;  // the same, in a window run
  std::unique_ptr<platform::StandInAds> ads_;  // the advertising SDK's stand-in
  engine::DrawList drawList_;
  engine::DrawList lastDrawList_;  // the frame before, to tell a still screen
  bool drawingChanged_ = false;
  bool platformAlive_ = true;
  bool underAdvert_ = false;  // a full-screen advert covers the game, which is paused under it
  std::string title_;  // the window's title as last set
};

}  // namespace app
