#include "app/demo_scene.h"

#include <cmath>

#include "app/game_context.h"
#include "app/ui_builder.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/timeline.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "records/save_manager.h"

namespace app {

void MenuFlow::Show(engine::Object* screen) {
  for (engine::Object* s : {startMenu, mainMenu, settingsMenu})
    if (s) s->SetActive(s == screen);
}

void MenuFlow::OpenMainMenu() {
  if (audioSource && context) audioSource->PlayOneShot(context->clickClip);
  Show(mainMenu);
}

void MenuFlow::OpenSettings() {
  if (audioSource && context) audioSource->PlayOneShot(context->clickClip);
  Show(settingsMenu);
}

void MenuFlow::Back() {
  if (audioSource && context) audioSource->PlayOneShot(context->backClip);
  Show(startMenu);
}

void MenuFlow::SetVolume(float volume) {
  if (!context) return;
  const float db = volume <= 0.0001f ? -80.0f : std::max(-80.0f, 20.0f * std::log10(volume));
  context->mixer.SetFloat("volume", db);
}

void MenuFlow::Update() {
  if (engine().input().GetKeyDown(engine::Key::Escape) && startMenu && !startMenu->activeSelf()) Back();
}

namespace {

engine::Object& AddScreen(engine::Object& canvas, const char* name, const char* title) {
  engine::Object& screen = ui::AddStretched(canvas, name);
  ui::AddLabel(screen, "Text_Title", title, {0, -190}, {960, 160}, 96, ui::kBrown, true)
      .object().rect.anchorMin = {0.5f, 1.0f};
  screen.Find("Text_Title")->rect.anchorMax = {0.5f, 1.0f};
  return screen;
}

engine::Button& AddBackButton(engine::Object& screen) {
  engine::Button& back = ui::AddButton(screen, "Button_Back", "Back", {0, 200}, {520, 150}, ui::kTeal);
  back.object().rect.anchorMin = back.object().rect.anchorMax = {0.5f, 0.0f};
  return back;
}

// A gentle breathing of the start screen's picture.
void AddBreathing(engine::Object& target) {
  auto& player = target.AddComponent<engine::TimelinePlayer>();
  engine::TimelineTrack scale{nullptr, engine::TrackProperty::Scale,
                              {{0, {1, 1, 1}}, {1.2f, {1.05f, 1.05f, 1}}, {2.4f, {1, 1, 1}}}};
  player.timeline.duration = 2.4f;
  player.timeline.tracks.push_back(scale);
  player.playOnAwake = true;
  player.loop = true;
}

}  // namespace

void BuildDemoScene(engine::Scene& scene, GameContext& context) {
  // The save manager, first, on the run's records: loads them as the scene starts, saves whenever the game may
  // be left.
  auto& saveManager = scene.CreateObject("SaveManager").AddComponent<records::SaveManager>();
  saveManager.isActive = true;
  saveManager.saveFolder = "game_data";
  saveManager.gameData = &context.gameRecords.gameData;
  saveManager.categoryData = &context.gameRecords.categoryData;
  for (records::QuestionData& questions : context.gameRecords.questionData)
    saveManager.questionData.push_back(&questions);

  engine::Object& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  auto& audio = canvas.AddComponent<engine::AudioSource>();
  audio.outputAudioMixerGroup = context.masterGroup;
  auto& flow = canvas.AddComponent<MenuFlow>();
  flow.audioSource = &audio;
  flow.context = &context;

  auto& background = ui::AddStretched(canvas, "Background").AddComponent<engine::Image>();
  background.color = ui::kCream;

  // Start screen.
  engine::Object& start = ui::AddStretched(canvas, "StartMenu");
  ui::AddLabel(start, "Text_Title", "Cuisine Quiz", {0, 640}, {1000, 180}, 120, ui::kBrown, true);
  ui::AddLabel(start, "Text_Subtitle", "Find the dishes of eleven world cuisines", {0, 500}, {900, 120}, 46,
               ui::kBrown);
  AddBreathing(ui::AddPicture(start, "Image_Logo", "Pictures/plate.png", {0, 120}, {600, 600}).object());
  ui::AddButton(start, "Button_Play", "Play", {0, -400}, {620, 170}, ui::kOrange)
      .onClick.AddListener([&flow] { flow.OpenMainMenu(); });
  ui::AddButton(start, "Button_Settings", "Settings", {0, -610}, {620, 170}, ui::kTeal)
      .onClick.AddListener([&flow] { flow.OpenSettings(); });

  // Main screen: the cuisines will be listed here.
  engine::Object& main = AddScreen(canvas, "MainMenu", "Cuisines");
  ui::AddPicture(main, "Image_Cook", "Pictures/chef_hat.png", {0, 250}, {420, 420});
  ui::AddLabel(main, "Text_Info", "Pick a cuisine and find its dishes.", {0, -120}, {900, 200}, 52);
  AddBackButton(main).onClick.AddListener([&flow] { flow.Back(); });
  main.SetActive(false);

  // Settings screen.
  engine::Object& settings = AddScreen(canvas, "SettingsMenu", "Settings");
  ui::AddPicture(settings, "Image_Settings", "Pictures/chef_hat.png", {0, 380}, {300, 300});
  ui::AddLabel(settings, "Text_Volume", "Volume", {0, 80}, {700, 100}, 56, ui::kBrown, true);
  auto& slider = ui::AddRect(settings, "Slider_Volume", {0, -40}, {760, 80}).AddComponent<engine::Slider>();
  float db = 0;
  context.mixer.GetFloat("volume", db);
  slider.SetValueWithoutNotify(db <= -80 ? 0 : std::pow(10.0f, db / 20.0f));
  slider.onValueChanged.AddListener([&flow](float v) { flow.SetVolume(v); });
  AddBackButton(settings).onClick.AddListener([&flow] { flow.Back(); });
  settings.SetActive(false);

  flow.startMenu = &start;
  flow.mainMenu = &main;
  flow.settingsMenu = &settings;
}

}  // namespace app
