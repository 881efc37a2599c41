// The start screen: the waving title, the plate, Play and Settings. Its intro
// timeline (played when the game starts) brings the title, the plate and the
// buttons in, then shows a new player the tutorial.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "presentation/text_effect.h"

namespace app::scene {

void BuildStartScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& start = ui::AddStretched(parts.canvas, "StartMenu");
  game.startMenu = &start;

  engine::RichTextLabel& title = ui::AddRichText(start, "Text_Title", "GAME_TITLE", {0, 640}, {1040, 200}, 104,
                                                 ui::kBrown, true);
  auto& wave = title.object().AddComponent<presentation::TextEffect>();
  wave.textComponent = &title;
  wave.effectType = presentation::EffectType::SWING;
  wave.strength = {3, 12};
  ui::AddText(start, "Text_Subtitle", "START_SUBTITLE", {0, 500}, {940, 130}, 46);

  engine::Object& logo = ui::AddPicture(start, "Image_Logo", pictures::kLogo, {0, 110}, {600, 600}).object();
  auto& breathing = logo.AddComponent<engine::TimelinePlayer>();
  breathing.timeline.duration = 2.4f;
  breathing.timeline.tracks.push_back(
      {nullptr, engine::TrackProperty::Scale, {{0, {1, 1, 1}}, {1.2f, {1.05f, 1.05f, 1}}, {2.4f, {1, 1, 1}}}});
  breathing.playOnAwake = true;
  breathing.loop = true;

  engine::Button& play = ui::AddTextButton(start, "Button_Play", "PLAY", {0, -400}, {620, 170}, ui::kOrange);
  play.object().AddComponent<engine::FirstFocus>();
  play.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.startMenu->Hide();
    game.mainMenu->Show();
  });
  engine::Button& settings =
      ui::AddTextButton(start, "Button_Settings", "SETTINGS", {0, -610}, {620, 170}, ui::kTeal);
  settings.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.startMenu->Hide();
    game.settingsMenu->Show();
  });

  // The intro: the title drops in, the plate fades in, the buttons rise; then the tutorial, once.
  auto& intro = start.AddComponent<engine::TimelinePlayer>();
  intro.timeline.duration = 1.2f;
  auto& tracks = intro.timeline.tracks;
  tracks.push_back({&title.object(), engine::TrackProperty::Position, {{0, {0, 900, 0}}, {0.5f, {0, 640, 0}}}});
  tracks.push_back({&title.object(), engine::TrackProperty::Alpha, {{0, {0, 0, 0}}, {0.4f, {1, 0, 0}}}});
  tracks.push_back({&logo, engine::TrackProperty::Alpha, {{0.2f, {0, 0, 0}}, {0.7f, {1, 0, 0}}}});
  tracks.push_back({start.Find("Text_Subtitle"), engine::TrackProperty::Alpha, {{0.3f, {0, 0, 0}}, {0.8f, {1, 0, 0}}}});
  tracks.push_back({&play.object(), engine::TrackProperty::Position, {{0.5f, {0, -900, 0}}, {0.95f, {0, -400, 0}}}});
  tracks.push_back({&settings.object(), engine::TrackProperty::Position, {{0.6f, {0, -1100, 0}}, {1.1f, {0, -610, 0}}}});
  intro.timeline.calls.push_back({1.2f, [&game] { game.CallTutorial(false); }});
}

}  // namespace app::scene
