// The question screen: the dish's picture and name, its six picture options
// with their correct and wrong marks, the three hints with their counters,
// and the information panel the information hint opens.
#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "engine/widgets/key_shortcut.h"
#include "presentation/rich_text_translator.h"
#include "presentation/timeline_manager.h"
#include "quiz/question_option_button.h"
#include "quiz/question_progress.h"

namespace app::scene {
namespace {

constexpr float kOptionSize = 300;
// Landscape: the dish, its name and the information panel on the left, the options and hints on the right.
// Drawn larger there: the window's height is what limits the texts' size.
constexpr float kLeftColumn = -700, kRightColumn = 700, kLandscapeScale = 1.3f;

void AddOption(SceneParts& parts, engine::Object& options, int k) {
  const engine::Vec2 pos{(k % 3 - 1) * 330.0f, k < 3 ? 165.0f : -165.0f};
  ui::AddPanel(options, "Slot" + std::to_string(k), pos, {kOptionSize, kOptionSize}, ui::kPanel).raycastTarget = false;
  engine::Object& o = ui::AddRect(options, "Option" + std::to_string(k), pos, {kOptionSize - 40, kOptionSize - 40});
  auto& picture = o.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  auto& button = o.AddComponent<engine::Button>();
  auto& option = o.AddComponent<quiz::QuestionOptionButton>();
  option.buttonNumber = k;
  option.frame = options.Find("Slot" + std::to_string(k))->GetComponent<engine::Image>();
  option.frameColor = ui::kPanel;
  option.rightColor = ui::kRightPick;
  option.correctImage = &ui::AddPicture(o, "Mark_Correct", pictures::kMarkCorrect, {80, 80}, {130, 130}).object();
  option.falseImage = &ui::AddPicture(o, "Mark_False", pictures::kMarkFalse, {80, 80}, {130, 130}).object();
  option.correctImage->SetActive(false);
  option.falseImage->SetActive(false);
  button.onClick.AddListener([&option] { option.OnClick(); });
  // Read by its ingredient's name, which each question sets; the keys 1 to 6 pick the options in their order.
  ui::Speak(o, "");
  o.AddComponent<engine::FirstFocus>();
  o.AddComponent<engine::KeyShortcut>().key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + k);
  parts.game.optionButtons.push_back(&button);
}

engine::Button& AddHint(SceneParts& parts, ShapeLayout& layout, engine::Object& screen, const char* name,
                        const std::string& icon, float x) {
  engine::Button& hint = ui::AddIconButton(screen, name, icon, {x, -790}, 170, ui::kTeal);
  layout.Landscape(hint.object(), kLandscapeScale).anchoredPosition = {kRightColumn + x * kLandscapeScale, -420};
  engine::Image& badge = ui::AddPanel(hint.object(), "Badge", {62, -58}, {96, 64}, ui::kOrange);
  badge.raycastTarget = false;
  engine::Object& count = ui::AddNumber(hint.object(), "Text_Hint", {62, -58}, {96, 64}, 40, ui::kWhite).object();
  ui::Speak(hint.object(), std::string("SPOKEN_") + name, {&count});
  parts.game.hintButtons.push_back(&hint);
  return hint;
}

// What to do, and how it is going: the right pictures found and the mistakes made, beside the back button.
void AddProgress(SceneParts& parts, ShapeLayout& layout, engine::Object& screen) {
  engine::Object& row = ui::AddRect(screen, "Progress", {70, 745}, {820, 150});
  layout.Landscape(row, kLandscapeScale).anchoredPosition = {kLeftColumn, -540};  // under the dish's name
  ui::AddText(row, "Text_Goal", "FIND_INGREDIENTS", {0, 38}, {820, 70}, 46, ui::kBrown, true).minFontSize = 34;
  auto& progress = row.AddComponent<quiz::QuestionProgress>();
  ui::AddPicture(row, "Icon_Found", pictures::kMarkCorrect, {-250, -38}, {64, 64});
  engine::RichTextLabel& found = ui::AddNumber(row, "Text_Found", {-150, -38}, {130, 70}, 46, ui::kBrown);
  found.bold = true;
  progress.foundText = &found;
  for (int k = 0; k < quiz::QuestionProgress::kNeeded; ++k)
    progress.mistakeMarks.push_back(
        &ui::AddPicture(row, "Mistake" + std::to_string(k), pictures::kMarkFalse, {120.0f + 80.0f * k, -38}, {64, 64}));
  progress.Show(0, 0);
  parts.game.questionProgress = &progress;
}

}  // namespace

void BuildQuestionScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& screen = ui::AddStretched(parts.canvas, "QuestionMenu");
  screen.SetActive(false);
  game.questionMenu = &screen;
  auto& layout = screen.AddComponent<ShapeLayout>();
  auto* timelines = game.object().GetComponent<presentation::TimelineManager>();

  engine::Button& back = ui::AddIconButton(screen, "Button_Back", pictures::kBack, {-440, 740}, 130, ui::kBrown);
  ui::Speak(back.object(), "BACK");
  back.onClick.AddListener([&game] {
    game.PlayBackSFX();
    game.QuestionMenuBack();
  });
  layout.Landscape(back.object(), kLandscapeScale).anchoredPosition = {kLeftColumn - 650, 850};
  AddProgress(parts, layout, screen);

  // The dish, sliding in from the right with each new question.
  // Its top stays under the top of the information panel, which covers it. It slides within its place.
  engine::Object& place = ui::AddRect(screen, "Dish", {0, 415}, {500, 500});
  engine::RectTransform& wide = layout.Landscape(place);
  wide.anchoredPosition = {kLeftColumn, 270};
  wide.sizeDelta = {760, 760};
  engine::Image& dish = ui::AddPicture(place, "QuestionImage", "", {0, 0}, {0, 0});
  dish.object().rect.anchorMin = {0, 0};
  dish.object().rect.anchorMax = {1, 1};
  game.questionImage = &dish;
  auto& slide = dish.object().AddComponent<engine::TimelinePlayer>();
  slide.timeline.duration = 0.35f;
  slide.timeline.tracks.push_back({nullptr, engine::TrackProperty::Position, {{0, {1800, 0, 0}}, {0.35f, {0, 0, 0}}}});
  if (timelines) timelines->questionImage = &slide;
  engine::RichTextLabel& name = ui::AddRichText(screen, "Text_DishName", "", {0, 75}, {1000, 150}, 60, ui::kBrown,
                                                true, true);
  game.questionName = &name.object();
  layout.Landscape(name.object(), kLandscapeScale).anchoredPosition = {kLeftColumn, -300};

  // The six options, popping in after the dish.
  // The grid pops within its place, which the window's shape sets.
  engine::Object& optionsPlace = ui::AddRect(screen, "OptionsPlace", {0, -330}, {1000, 660});
  engine::Object& options = ui::AddStretched(optionsPlace, "Options");
  for (int k = 0; k < 6; ++k) AddOption(parts, options, k);
  layout.Landscape(optionsPlace, kLandscapeScale).anchoredPosition = {kRightColumn, 230};
  auto& pop = options.AddComponent<engine::TimelinePlayer>();
  pop.timeline.duration = 0.45f;
  pop.timeline.tracks.push_back(
      {nullptr, engine::TrackProperty::Scale, {{0, {0.6f, 0.6f, 1}}, {0.15f, {0.6f, 0.6f, 1}}, {0.35f, {1.04f, 1.04f, 1}}, {0.45f, {1, 1, 1}}}});
  pop.timeline.tracks.push_back({nullptr, engine::TrackProperty::Alpha, {{0, {0, 0, 0}}, {0.3f, {1, 0, 0}}}});
  if (timelines) timelines->questionButtons = &pop;

  AddHint(parts, layout, screen, "HintCorrect", pictures::kHintCorrect, -300).onClick.AddListener([&game] {
    game.ShowOneCorrectAnswer();
  });
  AddHint(parts, layout, screen, "HintFalse", pictures::kHintFalse, 0).onClick.AddListener([&game] {
    game.ShowOneFalseAnswer();
  });
  AddHint(parts, layout, screen, "HintInfo", pictures::kHintInfo, 300).onClick.AddListener([&game] {
    game.ShowQuestionInfo();
  });

  // The information panel over the dish and its name, below the back button; a tap puts it away.
  engine::Image& panel = ui::AddPanel(screen, "QuestionInfo", {0, 335}, {980, 670}, ui::kPanel);
  engine::RectTransform& widePanel = layout.Landscape(panel.object(), 1.2f);
  widePanel.anchoredPosition = {kLeftColumn, 120};
  widePanel.sizeDelta = {1040, 1000};
  panel.raycastTarget = true;
  auto& text = panel.object().AddComponent<engine::RichTextLabel>();
  text.fontSize = 42;
  text.color = ui::kBrown;
  text.margin = 44;
  auto& translator = panel.object().AddComponent<presentation::RichTextTranslator>();
  translator.willUpdate = true;  // the key changes with every question
  panel.object().AddComponent<engine::Button>().onClick.AddListener([&game] {
    game.CloseSceneObject(game.questionInfo);
  });
  panel.object().SetActive(false);
  game.questionInfo = &panel.object();
}

}  // namespace app::scene
