// The game's scene as it stands: the start screen with Button_Play (to
// MainMenu) and Button_Settings (to SettingsMenu), each screen with its
// Button_Back, a sound on every tap, a picture and a label on each screen.
#pragma once

#include "engine/component.h"
#include "engine/scene.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace app {

struct GameContext;

// Walks the screens: one is shown at a time; the back key returns to the start screen.
class MenuFlow : public engine::ComponentOf<MenuFlow> {
 public:
  static constexpr const char* kTypeName = "MenuFlow";

  engine::Object* startMenu = nullptr;
  engine::Object* mainMenu = nullptr;
  engine::Object* settingsMenu = nullptr;
  engine::AudioSource* audioSource = nullptr;
  GameContext* context = nullptr;

  // The tap sound, for widgets that are not screen buttons; at most every
  // tenth of a second, so that dragging the slider doesn't rattle.
  void Click();
  void OpenMainMenu();
  void OpenSettings();
  void Back();
  // volume from 0 (silence) to 1 (full), onto the mixer's "volume" in decibels.
  void SetVolume(float volume);

  void Update() override;

 private:
  void Show(engine::Object* screen);
  double lastClick_ = -1;
};

void BuildDemoScene(engine::Scene& scene, GameContext& context);

}  // namespace app
