/*
 * Builds the services, then drives the scene through them one frame at a time. Input, drags and
 * scrolls queued between frames are handed to the scene at fixed points of Frame, before its
 * updates; FrameUnderCover is the reduced version that leaves game time alone. After Shutdown both
 * kinds of frame, and the focus and pause events, do nothing.
 */
#include "engine/engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      resources_(realFiles_, config_.assetsPath),
      routines_(queue_) {
  if (!config_.dataPath.empty()) {
    realFiles_.CreateDirectories(config_.dataPath);
    if (const int removed = realFiles_.RemoveTemporaries(config_.dataPath))
      log_.Info("Removed " + std::to_string(removed) + " temporary file(s) that a run ended while writing left in " +
                config_.dataPath);
  }
  prefs_ = std::make_unique<PreferenceStore>(*files_, log_, JoinPath(config_.dataPath, config_.preferencesFile));
  // Rethrowing is how the stored exception's message is reached; the second catch covers thrown
  // values that are not std::exception.
  routines_.SetErrorHandler([this](const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      log_.Error(std::string("A routine failed: ") + ex.what());
    } catch (...) {
      log_.Error("A routine failed");
    }
  });
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() { scene_.reset(); }

void Engine::SetAudioDevice(AudioDevice* audio) { audio_ = audio ? audio : &nullAudio_; }

void Engine::OpenURL(const std::string& url) {
  log_.Info("Opening " + url);
  if (urlOpener_) urlOpener_(url);
}

void Engine::Start(int buildIndex) { scene_->LoadSceneNow(buildIndex); }

void Engine::Frame(float dt) {
  if (shutDown_) return;
  time_.Advance(dt);
  // Cleared before anything runs, so a StayAwake call made during this frame still stands when the
  // platform reads it afterwards.
  stayAwake_ = false;
  input_.BeginFrame();
  if (input_.KeysWaiting()) stayAwake_ = true;  // the next press comes in the next frame
  if (input_.GetKeyDown(Key::Escape) && scene_->TakeBackKey()) input_.Consume(Key::Escape);
  network_.BeginFrame();
  // Routines waiting for this frame or for game time first, then work posted
  // from other threads; either may wait again, and then resumes next frame.
  routines_.Tick(time_.time);
  queue_.Drain();
  scene_->RunPendingStarts();
  scene_->focus().HandleKeys(input_);
  scene_->DeliverTaps();
  // Swapped out first: a move queued by a handler lands in the other list and waits for the next
  // frame, and the loop's list never grows under it.
  dragsNow_.swap(drags_);
  for (const PointerMove& m : dragsNow_) {
    if (m.release) scene_->Release(m.press, m.now, m.afterDrag);
    else scene_->Drag(m.press, m.now);
  }
  dragsNow_.clear();
  scrollsNow_.swap(scrolls_);
  for (auto& [at, notches] : scrollsNow_) scene_->Scroll(at, notches);
  scrollsNow_.clear();
  scene_->UpdateAll();
  scene_->EndOfFrame();
  notifications_->Flush();
}

double Engine::SecondsToNextWork() const {
  if (queue_.HasWork()) return 0;
  // With a routine due at 12.5 and game time 12.0 this gives 0.5; one already overdue gives 0, not
  // a negative wait.
  return std::max(0.0, routines_.NextDue() - time_.time);
}

void Engine::FrameUnderCover(const std::function<void()>& onBack) {
  if (shutDown_) return;
  input_.BeginFrame();
  if (input_.GetKeyDown(Key::Escape)) {
    input_.Consume(Key::Escape);
    if (onBack) onBack();
  }
  scene_->focus().HandleKeys(input_);
  scene_->DeliverTaps();
  drags_.clear();
  scrolls_.clear();
  scene_->EndOfFrame();
  notifications_->Flush();
}

void Engine::Focus(bool hasFocus) {
  if (!shutDown_) scene_->SendFocus(hasFocus);
}

void Engine::Pause(bool paused) {
  if (!shutDown_) scene_->SendPause(paused);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  scene_->SendQuit();
  scene_->TearDownAll();
  // After the teardown, so notification changes made by the ending scene are flushed too.
  notifications_->Flush();
  shutDown_ = true;
}

}  // namespace engine
