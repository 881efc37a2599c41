#include "app/game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/fd_script_source.h"
#include "app/frame_pacing.h"
#include "app/host.h"
#include "app/notification_settings.h"
#include "app/scene/game_scene.h"
#include "app/settings_file.h"
#include "engine/engine.h"
#include "platform/file_notification_service.h"
#if !defined(__EMSCRIPTEN__)
#include "app/notifier_main.h"
#include "platform/desktop_notifications.h"
#endif
#include "platform/game_services_stand_in.h"
#include "platform/stand_in_ads.h"
#include "presentation/game_multi_lang.h"
#include "platform/platform.h"
#include "records/starting_records.h"

// Where cmake --install puts the assets, from the installed game's folder.
#ifndef CQ_INSTALLED_ASSETS
#define CQ_INSTALLED_ASSETS "../share/games/cuisine-quiz"
#endif

namespace app {

Game::Game(Options options, GameTweaks tweaks) : options_(std::move(options)), tweaks_(std::move(tweaks)) {}

Game::~Game() {
  if (engine_) engine_->Shutdown();
  networkWatch_.reset();
  engine_.reset();
  gameServices_.reset();
  ads_.reset();  // after the scene, whose adverts it serves
  platform_.reset();
}

namespace {

// The game as the game-services platform knows it: the leaderboard and the cuisines' achievements, each named
// by the translation key of its constant's name in capitals.
platform::GameServicesRegistration Registration(const services::GPGSIds& ids) {
  platform::GameServicesRegistration registration;
  for (const services::GPGSIds::Constant& c : services::GPGSIds::Constants()) {
    std::string key = c.name;
    for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    auto& list = key.starts_with("LEADERBOARD_") ? registration.leaderboards : registration.achievements;
    list.push_back({ids.*c.value, key});
  }
  return registration;
}

}  // namespace

std::string Game::FindAssets() const {
  if (!options_.assetsDir.empty()) return options_.assetsDir;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    // Beside a built game, or where cmake --install put them.
    for (const std::string rel : {"assets", CQ_INSTALLED_ASSETS, "../share/cuisine-quiz/assets"}) {
      std::ifstream probe(dir + "/" + rel + "/fonts/DejaVuSans.ttf");
      if (probe) return engine::JoinPath(dir, rel);
    }
  }
  return CQ_SOURCE_ASSETS;
}

std::string Game::DataFolder() const { return options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir; }

bool Game::ClaimDataFolder() {
  // Two games on one folder would replace each other's saves: the second one stops before touching any file.
  const std::string folder = DataFolder();
  engine::FileSystem().CreateDirectories(folder);
  std::string error;
  folderLock_ = engine::FolderLock::Acquire(folder, &error);
  if (!folderLock_) std::fprintf(stderr, "cuisine-quiz: %s\n", error.c_str());
  return folderLock_.has_value();
}

bool Game::Setup() {
  engine::EngineConfig config;
  config.dataPath = DataFolder();
  config.assetsPath = FindAssets();
  std::string language = options_.systemLanguage;
  if (language.empty()) {
    const char* lang = std::getenv("LANG");
    language = lang ? lang : "en";
  }
  config.systemLanguage = SystemLanguageName(language);
  config.seed = options_.seed ? *options_.seed
                              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine_ = std::make_unique<engine::Engine>(config);
  engine::Log& log = engine_->log();
  if (tweaks_.quiet) log.SetStderr(false);

  // The settings file: --config, else the default one among the assets.
  const std::string settingsFile =
      options_.configFile.empty() ? engine::JoinPath(config.assetsPath, "settings.json") : options_.configFile;
  context_.settings = ReadSettingsFile(engine_->files(), settingsFile, log);
  context_.gpgsIds = services::GPGSIds::FromSettings(context_.settings, log);
  // Web requests, and the stand-in for the phone's notifications in the data folder.
  context_.notificationSettings = ReadNotificationSettings(context_.settings, &log);
  engine_->web().SetBackend(host::CreateWebBackend(log, context_.notificationSettings.trustedCaFile));
#if !defined(__EMSCRIPTEN__)
  // A window run shows them on the desktop's notification server too; headless, they are only kept.
  if (!options_.headless) {
    auto desktop = std::make_unique<platform::DesktopNotificationService>(
        engine_->files(), log, config.dataPath, options_.openedByNotification, NotificationIcon(config.assetsPath),
        NotifierCommand(options_, config.dataPath, config.assetsPath), [this] { return engine_->clock().Now(); });
    desktopNotifications_ = desktop.get();
    notifications_ = std::move(desktop);
  }
#endif
  if (!notifications_)
    notifications_ = std::make_unique<platform::FileNotificationService>(
        engine_->files(), log, engine::JoinPath(config.dataPath, platform::FileNotificationService::kFileName),
        options_.openedByNotification);
  engine_->SetNotificationService(notifications_.get());
  context_.adverts = ReadAdvertSettings(context_.settings, log);

  platform::PlatformConfig pc;
  pc.width = options_.width;
  pc.height = options_.height;
  pc.assetsPath = config.assetsPath;
  pc.drawEveryFrame = tweaks_.drawEveryFrame;
  if (options_.headless) {
    platform_ = platform::CreateHeadlessPlatform(pc, log);
  } else {
    if (!log.AttachFile(engine::JoinPath(config.dataPath, "cuisine-quiz.log")))
      log.Warning("The log file in " + config.dataPath + " cannot be opened");
    platform_ = host::CreateScreenPlatform(pc, log);
  }
  if (!platform_) return false;
  engine_->SetGraphics(&platform_->graphics());
  engine_->SetAudioDevice(&platform_->audio());
  engine_->SetUrlOpener([this](const std::string& url) {
    if (!options_.headless) host::OpenUrl(url);
  });
  gameServices_ = std::make_unique<platform::StandInGameServices>(
      *engine_, Registration(context_.gpgsIds),
      [](const std::string& key) { return presentation::GameMultiLang::GetTraduction(key); });
  engine_->SetGameServices(gameServices_.get());
  networkWatch_ = host::WatchNetwork(engine_->network());
  ads_ = std::make_unique<platform::StandInAds>(engine_->scene(), log, context_.adverts.standIn);
  ads_->SetTexts([](const std::string& key) { return presentation::GameMultiLang::GetTraduction(key); });
  engine_->SetAds(ads_.get());
  if (options_.offline) engine_->network().Force(false);

  // The records' starting contents, once a run; every scene load links to the same records.
  records::LoadStartingRecords(engine_->resources(), log, context_.gameRecords);
  if (tweaks_.startingRecords) tweaks_.startingRecords(context_.gameRecords);
  context_.dumpRecords = [this] { return records::DumpLines(context_.gameRecords); };

  engine_->scene().SetBuildScenes({[this](engine::Scene& scene) { BuildGameScene(scene, context_); }});
  engine_->scene().screenSize = platform_->screenSize();
  engine_->Start(0);
  return true;
}

void Game::Frame(float dt, bool present) {
  if (signals_.QuitAsked()) engine_->Quit();
  if (platformAlive_ && !platform_->PollEvents(*engine_)) {
    platformAlive_ = false;
    engine_->Quit();
  }
  engine_->scene().screenSize = platform_->screenSize();
  // The advertising SDK's events due by now reach this frame's handlers.
  engine::ads::AdsSdk& ads = engine_->ads();
  ads.Tick(dt);
  // A full-screen advert is another screen over the game, as on a phone: the game loses focus and is
  // paused while it shows, and resumes (hearing the SDK's events of meanwhile) once it has closed.
  const bool covered = ads.coversGame();
  if (covered != underAdvert_) {
    underAdvert_ = covered;
    if (covered) {
      engine_->Focus(false);
      engine_->Pause(true);
    } else {
      engine_->Pause(false);
      engine_->Focus(true);
    }
  }
  if (covered)
    engine_->FrameUnderCover([&ads] { ads.Back(); });
  else
    engine_->Frame(dt);
  // The window's title is the game's name in the player's language (it changes with a language switch).
  if (platformAlive_ && !platform_->headless()) {
    const auto name = presentation::GameMultiLang::Fields.find("GAME_TITLE");
    if (name != presentation::GameMultiLang::Fields.end() && name->second != title_) {
      title_ = name->second;
      platform_->SetTitle(title_);
    }
  }
  // Minimised or hidden, nobody sees a frame: none is drawn (the loop waits for the next timed work).
  drawingChanged_ = false;
  if (present && platform_->shown()) {
    std::swap(drawList_, lastDrawList_);
    engine_->scene().Draw(drawList_);
    drawingChanged_ = !(drawList_ == lastDrawList_);
    platform_->Present(drawList_);
  }
}

std::string Game::WindowTitle() { return platform_ ? platform_->title() : std::string(); }

engine::Vec2 Game::ToOutput(engine::Vec2 gamePixel) { return platform_ ? platform_->ToOutput(gamePixel) : gamePixel; }

void Game::AdvanceFrame() { Frame(kFixedStep, !platform_->headless() || tweaks_.drawEveryFrame); }

bool Game::Screenshot(const std::string& pngPath) {
  engine_->scene().Draw(drawList_);
  return platform_->Screenshot(drawList_, pngPath);
}

int Game::RunFree() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  const auto frame = std::chrono::microseconds(16667);
  FramePacer pacer;
  bool waited = false;
  engine_->mainQueue().SetWaker([platform = platform_.get()] { platform->Wake(); });
  while (!engine_->quitRequested()) {
    if (platform_->headless()) {
      Frame(kFixedStep, false);
      continue;
    }
    const auto now = clock::now();
    const float longest = waited ? FramePacer::kLongestStepAfterWait : FramePacer::kLongestStep;
    const float dt = std::min(longest, std::chrono::duration<float>(now - last).count());
    last = now;
    Frame(dt, true);
    FrameFacts facts;
    facts.shown = platform_->shown();
    facts.drawingChanged = drawingChanged_;
    facts.stayingAwake = engine_->stayingAwake();
    facts.secondsToWork = std::min(engine_->SecondsToNextWork(), engine_->ads().SecondsToNextEvent());
    const double wait = pacer.Next(facts);
    waited = wait > FramePacer::kFrame;
    if (waited)
      platform_->WaitForEvent(wait - std::chrono::duration<double>(clock::now() - now).count());
    else
      std::this_thread::sleep_until(now + frame);
  }
  engine_->mainQueue().SetWaker(nullptr);
  return 0;
}

int Game::RunScript() {
  ScriptDriver driver(*this, std::cout);
  // Waiting for the next line, the game still quits on a signal, with its saving moment.
  auto quit = [this] {
    if (!signals_.QuitAsked()) return false;
    engine_->Quit();
    return true;
  };
  if (options_.script == "-") {
    FdScriptSource in(STDIN_FILENO, signals_.fd(), quit);
    return driver.Run(in);
  }
  // Opened without waiting: a named pipe's open would otherwise wait for its writer, deaf to the signals. The
  // wait for the script's lines (and for a writer) is the script source's, which a signal ends.
  const int fd = ::open(options_.script.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  const char* why = fd < 0 ? std::strerror(errno) : ::fstat(fd, &st) != 0 ? std::strerror(errno)
                                                  : S_ISDIR(st.st_mode) ? "it is a folder" : nullptr;
  if (why) {
    std::cout << "cannot read script " << options_.script << ": " << why << '\n';
    if (fd >= 0) ::close(fd);
    return 2;
  }
  FdScriptSource in(fd, signals_.fd(), quit);
  const int status = driver.Run(in);
  ::close(fd);
  return status;
}

int Game::Start() {
  if (!ClaimDataFolder()) return kDataFolderInUse;
  return Setup() ? 0 : 1;
}

int Game::Run() {
  if (const int status = Start(); status != 0) return status;
  const int status = options_.script.empty() ? RunFree() : RunScript();
  engine_->Shutdown();  // the quit moment, as a player leaving the game
#if !defined(__EMSCRIPTEN__)
  // What is still due is shown after the game has quit, as a phone would.
  if (desktopNotifications_) desktopNotifications_->HandOver();
#endif
  return status;
}

}  // namespace app
