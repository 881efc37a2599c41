/*
 * Builds the start, main and settings screens under one canvas and switches between them.
 * BuildDemoScene creates the save manager and the translation table first, then the screens, whose
 * buttons call the MenuFlow on the canvas; that plays a sound and leaves one screen active. The
 * volume slider writes through SetVolume to the mixer in the GameContext and takes its starting
 * place from it. Labels get their translators afterwards by object name, so the names must agree
 * between the building and the translating code.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "app/game_context.h"
#include "app/ui_builder.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/text/rich_text_dropdown.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "presentation/game_multi_lang.h"
#include "presentation/rich_text_lang_drop_down.h"
#include "presentation/rich_text_translator.h"
#include "presentation/text_effect.h"
#include "presentation/text_translator.h"
#include "records/save_manager.h"

namespace app {

void MenuFlow::Show(engine::Object* screen) {
  // A screen pointer that is still null is skipped.
  for (engine::Object* s : {startMenu, mainMenu, settingsMenu})
    if (s) s->SetActive(s == screen);
}

void MenuFlow::Click() {
  const double now = engine().time().realtimeSinceStartup;
  // A refused click leaves lastClick_ alone, so a long drag keeps sounding: changes at 1.00, 1.06
  // and 1.12 s are heard at the first and the third. Were the time updated here too, a steady drag
  // would fall silent after its first sound.
  if (lastClick_ >= 0 && now - lastClick_ < 0.1) return;
  lastClick_ = now;
  if (audioSource && context) audioSource->PlayOneShot(context->clickClip);
}

void MenuFlow::OpenMainMenu() {
  // Played directly and not through Click, so a tap on a screen button is not swallowed by a
  // slider sound just before it.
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
  // A volume of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The first test keeps 0 away
  // from log10, which would return minus infinity.
  const float db = volume <= 0.0001f ? -80.0f : std::max(-80.0f, 20.0f * std::log10(volume));
  context->mixer.SetFloat("volume", db);
}

void MenuFlow::Update() {
  // On the start screen the key does nothing, so no back sound is played there.
  if (engine().input().GetKeyDown(engine::Key::Escape) && startMenu && !startMenu->activeSelf()) Back();
}

namespace {

engine::Object& AddScreen(engine::Object& canvas, const char* name, const char* title) {
  engine::Object& screen = ui::AddStretched(canvas, name);
  // Both anchors go to the middle of the top edge, which ties the title to the top and not to the
  // centre. The chain ends in the first assignment, so the label is found again by name for the
  // second.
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
  // The first and last keys are equal and the last falls on the duration, so the loop restarts
  // without a jump.
  engine::TimelineTrack scale{nullptr, engine::TrackProperty::Scale,
                              {{0, {1, 1, 1}}, {1.2f, {1.05f, 1.05f, 1}}, {2.4f, {1, 1, 1}}}};
  player.timeline.duration = 2.4f;
  player.timeline.tracks.push_back(scale);
  player.playOnAwake = true;
  player.loop = true;
}

// --- Translated texts ---

// The label at path under parent shows the text of key in the player's language.
void Translate(engine::Object& parent, const char* path, const char* key) {
  // A path that finds nothing is passed over silently: a renamed object would just keep the text
  // it was built with.
  if (engine::Object* o = parent.Find(path)) o->AddComponent<presentation::TextTranslator>().key = key;
}

// The start screen's title: a rich-text label whose letters ride a wave.
void AddWavingTitle(engine::Object& screen) {
  engine::Object& o = ui::AddRect(screen, "Text_Title", {0, 640}, {1040, 180});
  auto& label = o.AddComponent<engine::RichTextLabel>();
  label.SetText("Cuisine Quiz");  // until the translation is fetched, as on the other labels
  label.fontSize = 92;  // "Mutfak Bilmecesi" fits on one line
  label.color = ui::kBrown;
  label.bold = true;
  o.AddComponent<presentation::RichTextTranslator>().key = "GAME_TITLE";
  auto& effect = o.AddComponent<presentation::TextEffect>();
  effect.textComponent = &label;
  effect.effectType = presentation::EffectType::SWING;
  effect.strength = {3, 12};
}

// The settings screen's language chooser; option i is language myLangs[i].
void AddLanguageChooser(engine::Object& settings) {
  ui::AddLabel(settings, "Text_Language", "Language", {0, -170}, {700, 100}, 56, ui::kBrown, true);
  engine::Object& o = ui::AddRect(settings, "LanguageChooser", {0, -290}, {520, 110});
  auto& drop = o.AddComponent<engine::RichTextDropdown>();
  drop.options = {"English", "Türkçe"};
  drop.fontSize = 48;
  o.AddComponent<presentation::RichTextLangDropDown>().myLangs = {"en", "tr"};
}

// Needs the finished screens, since Translate looks objects up by path. The start screen's title
// is not listed because AddWavingTitle gives it its own translator.
void TranslateScreens(engine::Object& start, engine::Object& main, engine::Object& settings) {
  Translate(start, "Text_Subtitle", "START_SUBTITLE");
  Translate(start, "Button_Play/Text", "PLAY");
  Translate(start, "Button_Settings/Text", "SETTINGS");
  Translate(main, "Text_Title", "CUISINES");
  Translate(main, "Text_Info", "CUISINES_INFO");
  Translate(main, "Button_Back/Text", "BACK");
  Translate(settings, "Text_Title", "SETTINGS");
  Translate(settings, "Text_Volume", "VOLUME");
  Translate(settings, "Text_Language", "LANGUAGE");
  Translate(settings, "Button_Back/Text", "BACK");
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
  // By reference, because the manager keeps addresses: a copy would leave it pointing at a dead
  // loop variable. The records must stay where they are in the context while the manager uses
  // them.
  for (records::QuestionData& questions : context.gameRecords.questionData)
    saveManager.questionData.push_back(&questions);

  // The translation table, before any label fetches its text. The first one survives scene loads; the one each
  // reload creates loads the table again in the chosen language and removes itself.
  scene.CreateObject("GameMultiLang").AddComponent<presentation::GameMultiLang>();

  engine::Object& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  auto& audio = canvas.AddComponent<engine::AudioSource>();
  audio.outputAudioMixerGroup = context.masterGroup;
  // The listeners below capture this component by reference, so it must live as long as the
  // widgets that call it.
  auto& flow = canvas.AddComponent<MenuFlow>();
  flow.audioSource = &audio;
  flow.context = &context;

  auto& background = ui::AddStretched(canvas, "Background").AddComponent<engine::Image>();
  background.color = ui::kCream;

  // Start screen.
  engine::Object& start = ui::AddStretched(canvas, "StartMenu");
  AddWavingTitle(start);
  ui::AddLabel(start, "Text_Subtitle", "Find the dishes of eleven world cuisines", {0, 500}, {900, 120}, 46,
               ui::kBrown);
  AddBreathing(ui::AddPicture(start, "Image_Logo", "Pictures/plate.png", {0, 120}, {600, 600}).object());
  ui::AddButton(start, "Button_Play", "Play", {0, -400}, {620, 170}, ui::kOrange)
      .onClick.AddListener([&flow] { flow.OpenMainMenu(); });
  ui::AddButton(start, "Button_Settings", "Settings", {0, -610}, {620, 170}, ui::kTeal)
      .onClick.AddListener([&flow] { flow.OpenSettings(); });

  // Main screen: the cuisines will be listed here.
  engine::Object& main = AddScreen(canvas, "MainMenu", "Cuisines");
  ui::AddBadge(main, "Image_Cook", "Pictures/chef_hat.png", {0, 250}, 460, ui::kPeach);
  ui::AddLabel(main, "Text_Info", "Pick a cuisine and find its dishes.", {0, -120}, {900, 200}, 52);
  AddBackButton(main).onClick.AddListener([&flow] { flow.Back(); });
  main.SetActive(false);

  // Settings screen.
  engine::Object& settings = AddScreen(canvas, "SettingsMenu", "Settings");
  ui::AddBadge(settings, "Image_Settings", "Pictures/chef_hat.png", {0, 380}, 300, ui::kPeach);
  ui::AddLabel(settings, "Text_Volume", "Volume", {0, 80}, {700, 100}, 56, ui::kBrown, true);
  auto& slider = ui::AddSlider(settings, "Slider_Volume", {0, -40}, {760, 90});
  float db = 0;
  context.mixer.GetFloat("volume", db);
  // The inverse of SetVolume: -20 dB puts the slider at 0.1, and -80 dB at 0 instead of 0.0001.
  // Reading the mixer lets a rebuilt scene show the volume in force.
  slider.SetValueWithoutNotify(db <= -80 ? 0 : std::pow(10.0f, db / 20.0f));
  slider.onValueChanged.AddListener([&flow](float v) {
    flow.SetVolume(v);
    flow.Click();  // heard at the new volume
  });
  AddBackButton(settings).onClick.AddListener([&flow] { flow.Back(); });
  AddLanguageChooser(settings);
  // Both lookups are used without a null check, so this has to follow AddLanguageChooser and use
  // the same name.
  settings.Find("LanguageChooser")->GetComponent<engine::RichTextDropdown>()->onValueChanged.AddListener(
      [&flow](int) { flow.Click(); });
  settings.SetActive(false);

  // The listeners read these pointers only when they fire, so they can be filled in after the
  // buttons are wired.
  flow.startMenu = &start;
  flow.mainMenu = &main;
  flow.settingsMenu = &settings;

  TranslateScreens(start, main, settings);
}

}  // namespace app
