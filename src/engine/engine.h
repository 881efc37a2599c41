// The engine: one object that owns the scene and every service components
// use (time, random numbers, input, network, preferences, resources, files,
// log, routines, the main-thread queue, graphics, audio, advertising, the game
// services, web requests, the local clock, the phone's notifications), and that
// runs one frame at a time. The platform feeds it events and draws what it shows.
//
// A frame, in order: time advances; the key presses and the network state
// queued since the last frame take effect (while a list or menu is open, the
// back key only closes it: no component sees it that frame); routines due this frame run, then work posted by
// other threads; first runs of newly active components; the focus keys (KeyFocus); queued taps; every
// component's Update, then every LateUpdate; then destruction and scene loads asked for during the frame; last the
// notification service takes the frame's changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_sdk.h"
#include "engine/announcements.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/file_system.h"
#include "engine/game_services.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/network.h"
#include "engine/notification_service.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/time_format.h"
#include "engine/web.h"

namespace engine {

struct EngineConfig {
  std::string dataPath;        // the persistent-data folder
  std::string assetsPath = "assets";
  std::string systemLanguage = "English";  // as the device reports it: "English", "Turkish", ...
  uint64_t seed = 0;
  std::string preferencesFile = "preferences.json";
};

class Engine {
 public:
  // Creates the data folder when missing and removes the temporary files a
  // killed run left in it (one game per data folder is the caller's rule).
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Network& network() { return network_; }
  PreferenceStore& prefs() { return *prefs_; }
  Resources& resources() { return resources_; }
  FileSystem& files() { return *files_; }
  Log& log() { return log_; }
  MainThreadQueue& mainQueue() { return queue_; }
  RoutineRunner& routines() { return routines_; }
  Graphics& graphics() { return *graphics_; }
  AudioDevice& audio() { return *audio_; }
  GameServices& gameServices() { return *gameServices_; }
  // Web requests, the local clock and the culture's time format, the phone's notifications.
  Web& web() { return web_; }
  Clock& clock() { return clock_; }
  TimeFormat& timeFormat() { return timeFormat_; }
  NotificationService& notifications() { return *notifications_; }
  ads::AdsSdk& ads() { return *ads_; }
  // What the game says aloud for a screen reader.
  Announcements& announcements() { return announcements_; }

  // The platform's backends (the engine keeps null ones until then). An audio
  // device loads each sound once and reports a sound it can't load itself.
  // The game services stay until the scene has ended: its end still reports to them.
  void SetGraphics(Graphics* graphics) { graphics_ = graphics ? graphics : &nullGraphics_; }
  void SetAudioDevice(AudioDevice* audio);
  void SetGameServices(GameServices* services) { gameServices_ = services ? services : &nullGameServices_; }
  void SetNotificationService(NotificationService* s) { notifications_ = s ? s : &silentNotifications_; }
  // The advertising SDK (the engine's null one, whose adverts never load, until then).
  void SetAds(ads::AdsSdk* sdk) { ads_ = sdk ? sdk : &nullAds_; }
  // Replaces the file layer (tests inject faults through it).
  void SetFileSystem(FileSystem* files) { files_ = files ? files : &realFiles_; }

  // --- the application ---
  const std::string& persistentDataPath() const { return config_.dataPath; }
  const std::string& systemLanguage() const { return config_.systemLanguage; }
  // Ends the run after this frame; the quit moment still runs.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void OpenURL(const std::string& url);
  void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

  // --- running ---
  // Loads build scene 0 (or another) before the first frame.
  void Start(int buildIndex = 0);
  void Frame(float dt);
  // A frame while another screen lies over the game (a full-screen advert,
  // which the platform shows in the scene's top objects): the game is paused
  // under it, so game time stands and no routine, posted work, first run or
  // Update runs (work posted meanwhile waits for the next Frame). Only the
  // frame's taps reach the scene, where the screen on top takes them, and the
  // back key goes to onBack instead of the game; drags and scrolls are dropped.
  void FrameUnderCover(const std::function<void()>& onBack);
  // A tap at a screen pixel (y down), delivered in the next frame.
  void QueueTap(Vec2 screenPixel) { scene_->QueueTap(screenPixel); }
  // A tap aimed at one object, as a test-automation tool makes it: delivered
  // in the next frame's tap phase, with the screen's taps and the same rules
  // (Scene::TapOn); done hears there how it went.
  void QueueTapOn(Object& target, std::function<void(TapResult)> done = {}) {
    scene_->QueueTapOn(target, std::move(done));
  }
  // The pointer, pressed at one pixel, now held at another: delivered in the next frame.
  void QueueDrag(Vec2 pressPixel, Vec2 nowPixel) { drags_.push_back({pressPixel, nowPixel, false, false}); }
  // The pointer pressed at one pixel let go at another: delivered in the next frame, in order with the drags.
  // afterDrag is false when the press was a tap or was cancelled (the focus went): nothing glides on then.
  void QueueRelease(Vec2 pressPixel, Vec2 releasePixel, bool afterDrag) {
    drags_.push_back({pressPixel, releasePixel, true, afterDrag});
  }
  // The mouse wheel turned at a pixel, in notches: delivered in the next frame, with the drags.
  void QueueScroll(Vec2 screenPixel, float notches) { scrolls_.push_back({screenPixel, notches}); }
  // --- pacing: a frame loop that waits while nothing moves ---
  // Something changes by itself (a timeline plays, a sound fades): the next frame is wanted at once.
  // Asked during a frame, for the frame after it.
  void StayAwake() { stayAwake_ = true; }
  bool stayingAwake() const { return stayAwake_; }
  // Seconds of game time until the engine has work of its own: 0 while a routine waits for the next
  // frame or other threads' work waits to run, the time until the next routine's wait ends, else infinity.
  double SecondsToNextWork() const;

  // The application's events, delivered at once (between frames).
  void Focus(bool hasFocus);
  void Pause(bool paused);
  // The quit moment: every component hears of it, then the scene ends.
  void Shutdown();
  bool shutDown() const { return shutDown_; }

 private:
  EngineConfig config_;
  Log log_;
  FileSystem realFiles_;
  FileSystem* files_ = &realFiles_;
  Time time_;
  Random random_;
  Input input_;
  Network network_;
  Resources resources_;
  std::unique_ptr<PreferenceStore> prefs_;
  mutable MainThreadQueue queue_;
  RoutineRunner routines_;
  NullGraphics nullGraphics_;
  Graphics* graphics_ = &nullGraphics_;
  NullAudioDevice nullAudio_;
  AudioDevice* audio_ = &nullAudio_;
  NullGameServices nullGameServices_;
  GameServices* gameServices_ = &nullGameServices_;
  Clock clock_;
  TimeFormat timeFormat_;
  NotificationService silentNotifications_;
  NotificationService* notifications_ = &silentNotifications_;
  Web web_{queue_, log_};  // after the queue and the routines: its threads end first
  ads::NullAdsSdk nullAds_;
  ads::AdsSdk* ads_ = &nullAds_;
  Announcements announcements_;
  struct PointerMove {
    Vec2 press, now;
    bool release, afterDrag;
  };
  std::vector<PointerMove> drags_, dragsNow_;
  std::vector<std::pair<Vec2, float>> scrolls_, scrollsNow_;
  std::function<void(const std::string&)> urlOpener_;
  bool quitRequested_ = false;
  bool stayAwake_ = false;
  bool shutDown_ = false;
  std::unique_ptr<Scene> scene_;  // last: ends before the services it uses
};

}  // namespace engine
