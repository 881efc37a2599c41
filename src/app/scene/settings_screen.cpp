// The settings screen: volume, language, the tutorial again, resetting the
// progress (after a confirmation), the game services and the adverts switch.
// In a landscape window the volume and the language stand on the left, the
// buttons on the right, all drawn larger.
#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_dropdown.h"
#include "engine/widgets/back_key_button.h"
#include "presentation/rich_text_lang_drop_down.h"
#include "presentation/state_button.h"
#include "presentation/volume_slider.h"
#include "records/save_manager.h"
#include "services/play_service.h"
#include "rewards/ad_manager.h"

namespace app::scene {
namespace {

// The confirmation before the progress goes back to the first start.
void AddResetConfirm(SceneParts& parts) {
  // Hides the pop-up in both listeners and leaves showing it to the Reset button. The listeners
  // hold the game and the pop-up by reference, so both must outlive the buttons.
  quiz::GameManager& game = parts.game;
  engine::Object& confirm = ui::AddPopUp(parts.canvas, "ResetConfirm", {900, 640});
  // The lookup is used without a test, so AddPopUp must have made a child called "Panel" by now;
  // all that follows is laid out inside it.
  engine::Object& panel = *confirm.Find("Panel");
  ui::AddText(panel, "Text_Title", "RESET_TITLE", {0, 210}, {800, 110}, 60, ui::kBrown, true);
  ui::AddText(panel, "Text_Info", "RESET_INFO", {0, 50}, {800, 200}, 44);
  ui::AddTextButton(panel, "Button_Confirm", "RESET_CONFIRM", {-200, -200}, {360, 140}, ui::kRed)
      .onClick.AddListener([&game, &confirm] {
        game.PlayClickSFX();
        confirm.Hide();
        // With no save manager alive the tap still closes the pop-up and the progress stays as it
        // is.
        if (records::SaveManager::Instance) records::SaveManager::Instance->LoadReset();
      });
  // Kept by reference, unlike the confirm button, because the back key is tied to it below.
  engine::Button& cancel = ui::AddTextButton(panel, "Button_Close", "CANCEL", {200, -200}, {360, 140}, ui::kTeal);
  cancel.onClick.AddListener([&game, &confirm] {
    game.PlayBackSFX();
    confirm.Hide();
  });
  confirm.AddComponent<engine::BackKeyButton>().button = &cancel;  // the back key cancels
}

}  // namespace

void BuildSettingsScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& settings = ui::AddStretched(parts.canvas, "SettingsMenu");
  settings.SetActive(false);
  game.settingsMenu = &settings;
  auto& layout = settings.AddComponent<ShapeLayout>();
  constexpr float kWide = 1.3f, kLeftColumn = -640, kRightColumn = 600;
  // Landscape: a left-column object at height y, or a right-column button of the grid's row and side.
  const auto left = [&](engine::Object& o, float y) { layout.Landscape(o, kWide).anchoredPosition = {kLeftColumn, y}; };
  const auto right = [&](engine::Button& b, int row, int side) {
    layout.Landscape(b.object(), kWide).anchoredPosition = {kRightColumn + side * 235 * kWide, 420 - row * 240.0f};
  };

  layout.Landscape(ui::AddText(settings, "Text_Title", "SETTINGS", {0, 800}, {960, 150}, 92, ui::kBrown, true).object(),
                   kWide)
      .anchoredPosition = {0, 780};

  left(ui::AddText(settings, "Text_Volume", "VOLUME", {0, 620}, {700, 90}, 54, ui::kBrown, true).object(), 470);
  engine::Slider& volume = ui::AddSlider(settings, "VolumeSlider", {0, 520}, {760, 100});
  left(volume.object(), 330);
  auto& volumeControl = volume.object().AddComponent<presentation::VolumeSlider>();
  volumeControl.gameData = game.gameData;
  volumeControl.setVolume = [&game](float decibels) { game.SetVolume(decibels); };
  ui::Speak(volume.object(), "VOLUME");
  volume.onValueChanged.AddListener([&game](float) { game.PlayClickSFX(); });

  left(ui::AddText(settings, "Text_Language", "LANGUAGE", {0, 390}, {700, 90}, 54, ui::kBrown, true).object(), 150);
  engine::Object& chooser = ui::AddRect(settings, "LanguageChooser", {0, 276}, {560, ui::kThumb});
  left(chooser, 0);
  auto& drop = chooser.AddComponent<engine::RichTextDropdown>();
  drop.options = {"English", "Türkçe"};
  drop.fontSize = 50;
  drop.textColor = ui::kBrown;
  drop.border = ui::kBrown;  // the box stands out from the cream screen
  drop.borderWidth = 5;
  chooser.AddComponent<presentation::RichTextLangDropDown>().myLangs = {"en", "tr"};

  engine::Button& tutorial =
      ui::AddTextButton(settings, "Button_Tutorial", "HOW_TO_PLAY", {-235, 90}, {440, 140}, ui::kOrange, 42);
  tutorial.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.CallTutorial(true);
  });
  right(tutorial, 0, -1);
  engine::Button& reset = ui::AddTextButton(settings, "Button_Reset", "RESET", {235, 90}, {440, 140}, ui::kRed, 42);
  reset.onClick.AddListener([&game, &parts = parts.canvas] {
    game.PlayPopUpSFX();
    parts.Find("ResetConfirm")->Show();
  });
  right(reset, 0, 1);
  engine::Button& signIn = ui::AddTextButton(settings, "Button_SignIn", "SIGN_IN", {-235, -90}, {440, 140}, ui::kTeal, 42);
  right(signIn, 1, -1);
  signIn.onClick.AddListener([&game] {
    game.PlayClickSFX();
    if (services::PlayService::Instance) services::PlayService::Instance->SignIn();
  });
  // Once signed in the button says so.
  auto& signedIn = signIn.object().AddComponent<presentation::StateButton>();
  signedIn.isOn = [] { return services::PlayService::IsSignedIn(); };
  signedIn.offKey = "SIGN_IN";
  signedIn.onKey = "SIGNED_IN";
  signedIn.onColor = ui::kGreen;
  engine::Button& leaderboard =
      ui::AddTextButton(settings, "Button_Leaderboard", "LEADERBOARD", {235, -90}, {440, 140}, ui::kTeal, 42);
  leaderboard.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.ShowLeaderboard();
  });
  right(leaderboard, 1, 1);
  engine::Button& achievements =
      ui::AddTextButton(settings, "Button_Achievements", "ACHIEVEMENTS", {-235, -270}, {440, 140}, ui::kTeal, 42);
  achievements.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.ShowAchievements();
  });
  right(achievements, 2, -1);
  engine::Button& removeAds =
      ui::AddTextButton(settings, "Button_RemoveAds", "REMOVE_ADS", {235, -270}, {440, 140}, ui::kGold, 42);
  removeAds.onClick.AddListener([&game] {
    game.PlayClickSFX();
    if (auto* ads = rewards::AdManager::Instance) ads->RemoveAds();
  });
  right(removeAds, 2, 1);
  if (parts.adManager) parts.adManager->removeAdButtons.push_back(&removeAds);
  // Once adverts are removed the button says they are off, on a quiet ground that keeps its text readable
  // (it can no longer be tapped, but is not greyed out).
  removeAds.disabledTint = {1, 1, 1, 1};
  auto& adsOff = removeAds.object().AddComponent<presentation::StateButton>();
  adsOff.isOn = [&game] { return game.gameData && game.gameData->adsRemoved; };
  adsOff.offKey = "REMOVE_ADS";
  adsOff.onKey = "ADS_OFF";
  adsOff.onColor = ui::kTrack;

  engine::Button& back = ui::AddTextButton(settings, "Button_Back", "BACK", {0, -700}, {520, 150}, ui::kBrown);
  back.onClick.AddListener([&game] {
    game.PlayBackSFX();
    game.settingsMenu->Hide();
    game.startMenu->Show();
  });
  layout.Landscape(back.object(), kWide).anchoredPosition = {0, -620};
  AddResetConfirm(parts);
}

}  // namespace app::scene
