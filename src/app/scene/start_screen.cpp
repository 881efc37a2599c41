// The start screen: the waving title, the plate, Play and Settings. Its intro
// timeline (played when the game starts) brings the title, the plate and the
// buttons in, then shows a new player the tutorial. In a landscape window the
// title runs across the top, the plate stands on the left and the buttons on
// the right, all drawn larger.
#include <vector>

#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "presentation/text_effect.h"

namespace app::scene {

void BuildStartScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& start = ui::AddStretched(parts.canvas, "StartMenu");
  game.startMenu = &start;
  auto& layout = start.AddComponent<ShapeLayout>();
  constexpr float kWide = 1.3f, kRightColumn = 620;

  engine::RichTextLabel& title = ui::AddRichText(start, "Text_Title", "GAME_TITLE", {0, 640}, {1040, 200}, 104,
                                                 ui::kBrown, true);
  auto& wave = title.object().AddComponent<presentation::TextEffect>();
  wave.textComponent = &title;
  wave.effectType = presentation::EffectType::SWING;
  wave.strength = {3, 12};
  ui::AddText(start, "Text_Subtitle", "START_SUBTITLE", {0, 500}, {940, 130}, 46);
  layout.Landscape(title.object(), kWide).anchoredPosition = {0, 720};
  layout.Landscape(*start.Find("Text_Subtitle"), kWide).anchoredPosition = {0, 480};

  engine::Object& logo = ui::AddPicture(start, "Image_Logo", pictures::kLogo, {0, 110}, {600, 600}).object();
  auto& breathing = logo.AddComponent<engine::TimelinePlayer>();
  breathing.timeline.duration = 2.4f;
  breathing.timeline.tracks.push_back(
      {nullptr, engine::TrackProperty::Scale, {{0, {1, 1, 1}}, {1.2f, {1.05f, 1.05f, 1}}, {2.4f, {1, 1, 1}}}});
  breathing.playOnAwake = true;
  breathing.loop = true;
  // Larger by its rectangle, not its scale, which the breathing keeps.
  engine::RectTransform& wideLogo = layout.Landscape(logo);
  wideLogo.anchoredPosition = {-kRightColumn, -250};
  wideLogo.sizeDelta = {900, 900};

  engine::Button& play = ui::AddTextButton(start, "Button_Play", "PLAY", {0, -400}, {620, 170}, ui::kOrange);
  play.object().AddComponent<engine::FirstFocus>();
  play.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.startMenu->Hide();
    game.mainMenu->Show();
  });
  layout.Landscape(play.object(), kWide).anchoredPosition = {kRightColumn, -100};
  engine::Button& settings =
      ui::AddTextButton(start, "Button_Settings", "SETTINGS", {0, -610}, {620, 170}, ui::kTeal);
  layout.Landscape(settings.object(), kWide).anchoredPosition = {kRightColumn, -400};
  settings.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.startMenu->Hide();
    game.settingsMenu->Show();
  });

  // The intro: the title drops in, the plate fades in, the buttons rise; then the tutorial, once.
  auto& intro = start.AddComponent<engine::TimelinePlayer>();
  intro.timeline.duration = 1.2f;
  auto& tracks = intro.timeline.tracks;
  // Each mover's keys: from `by` away from its place, to its place (in the window's arrangement).
  struct Mover {
    size_t track;
    engine::Object* object;
    engine::Vec2 by;
  };
  std::vector<Mover> movers;
  const auto move = [&](engine::Object& o, engine::Vec2 by, float from, float to) {
    movers.push_back({tracks.size(), &o, by});
    const engine::Vec2 at = o.rect.anchoredPosition;
    tracks.push_back({&o, engine::TrackProperty::Position, {{from, {at.x + by.x, at.y + by.y, 0}}, {to, {at.x, at.y, 0}}}});
  };
  move(title.object(), {0, 260}, 0, 0.5f);
  tracks.push_back({&title.object(), engine::TrackProperty::Alpha, {{0, {0, 0, 0}}, {0.4f, {1, 0, 0}}}});
  tracks.push_back({&logo, engine::TrackProperty::Alpha, {{0.2f, {0, 0, 0}}, {0.7f, {1, 0, 0}}}});
  tracks.push_back({start.Find("Text_Subtitle"), engine::TrackProperty::Alpha, {{0.3f, {0, 0, 0}}, {0.8f, {1, 0, 0}}}});
  move(play.object(), {0, -500}, 0.5f, 0.95f);
  move(settings.object(), {0, -490}, 0.6f, 1.1f);
  intro.timeline.calls.push_back({1.2f, [&game] { game.CallTutorial(false); }});
  layout.onSwitch = [&intro, movers](bool) {
    for (const Mover& m : movers) {
      const engine::Vec2 at = m.object->rect.anchoredPosition;
      std::vector<engine::Keyframe>& keys = intro.timeline.tracks[m.track].keys;
      keys.front().value = {at.x + m.by.x, at.y + m.by.y, 0};
      keys.back().value = {at.x, at.y, 0};
    }
  };
}

}  // namespace app::scene
