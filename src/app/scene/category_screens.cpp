// The eleven cuisine screens: each lists its questions as rows in a view that
// scrolls by dragging (the dish's picture, its name, its star badge, the
// pass-ticket offer, and its information text once it has been passed).
#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/rect_mask.h"
#include "engine/widgets/scroll_rect.h"
#include "quiz/question_button.h"

namespace app::scene {
namespace {

constexpr float kRowHeight = 540;
constexpr float kRowGap = 24;
constexpr float kColumnGap = 40;  // between the two columns of a landscape window
constexpr float kLandscapeScale = 1.3f;

// Three stars, the first `filled` of them gold.
engine::Object& AddStarBadge(engine::Object& parent, const std::string& name, int filled, engine::Vec2 pos, float star) {
  engine::Object& badge = ui::AddRect(parent, name, pos, {star * 3, star});
  for (int i = 0; i < 3; ++i)
    ui::AddPicture(badge, "Star" + std::to_string(i), i < filled ? pictures::kStar : pictures::kStarEmpty,
                   {(i - 1) * star, i == 1 ? star * 0.12f : 0}, {star * 0.95f, star * 0.95f});
  badge.SetActive(false);
  return badge;
}

void AddQuestionRow(SceneParts& parts, ShapeLayout& layout, engine::Object& content, int c, int n) {
  quiz::GameManager& game = parts.game;
  const records::QuestionSprites& sprites =
      parts.context.gameRecords.questionSpriteData[static_cast<size_t>(c)].questionSprites[static_cast<size_t>(n)];
  engine::Image& row = ui::AddPanel(content, "Row_" + std::to_string(n), {0, -(kRowHeight / 2) - n * (kRowHeight + kRowGap)},
                                    {980, kRowHeight}, ui::kPanel);
  row.object().rect.anchorMin = row.object().rect.anchorMax = {0.5f, 1};
  // Landscape: two rows side by side.
  layout.Landscape(row.object()).anchoredPosition = {(n % 2 == 0 ? -1.0f : 1.0f) * (490 + kColumnGap / 2),
                                                     -(kRowHeight / 2) - static_cast<float>(n / 2) * (kRowHeight + kRowGap)};
  auto& rowButton = row.object().AddComponent<engine::Button>();

  engine::Object& entryObject = ui::AddRect(row.object(), "Question_" + std::to_string(n), {-365, 150}, {200, 200});
  auto& picture = entryObject.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  auto& entryButton = entryObject.AddComponent<engine::Button>();
  auto& entry = entryObject.AddComponent<quiz::QuestionButton>();
  entry.questionNumber = n;
  entry.isBasic = c == 0;

  // The name beside the picture (a long one on two lines), the information text across the row under them.
  ui::AddText(row.object(), "Text_Name", sprites.questionName, {10, 195}, {520, 110}, 42, ui::kBrown, true)
      .alignment = engine::TextAnchor::MiddleLeft;
  // The information text, kept inside its box (a long one is cut at the box's edge).
  engine::Object& infoBox = ui::AddRect(row.object(), "InfoBox", {0, -110}, {940, 280});
  infoBox.AddComponent<engine::RectMask>();
  engine::RichTextLabel& info = ui::AddRichText(infoBox, "Text_Info", "", {0, 0}, {940, 280}, 32, ui::kBrown, false, true);
  info.alignment = engine::TextAnchor::UpperLeft;
  entry.questionInfo = &info;

  entry.threeStarsDegree = &AddStarBadge(row.object(), "Stars3", 3, {390, 205}, 52);
  entry.twoStarsDegree = &AddStarBadge(row.object(), "Stars2", 2, {390, 205}, 52);
  entry.oneStarsDegree = &AddStarBadge(row.object(), "Stars1", 1, {390, 205}, 52);
  entry.noStarsDegree = &AddStarBadge(row.object(), "Stars0", 0, {390, 205}, 52);

  engine::Button& ticket = ui::AddIconButton(row.object(), "TicketPanel", pictures::kPassTicket, {405, 85}, 110, ui::kGold);
  ticket.object().SetActive(false);
  entry.ticketPanel = &ticket.object();
  ticket.onClick.AddListener([&game, &entry] {
    game.PlayPopUpSFX();
    entry.SpendPassTicketPopUp();
  });

  entryButton.onClick.AddListener([&game, &entry, c] {
    game.PlayClickSFX();
    game.categoryMenus[static_cast<size_t>(c)]->Hide();
    game.questionMenu->Show();
    entry.BringQuestion();
  });
  rowButton.onClick.AddListener([&entryButton] { entryButton.Press(); });
}

void AddCategoryScreen(SceneParts& parts, int c) {
  quiz::GameManager& game = parts.game;
  engine::Object& menu = ui::AddStretched(parts.canvas, std::string("CategoryMenu_") + CuisineId(c));
  menu.SetActive(false);
  auto& layout = menu.AddComponent<ShapeLayout>();
  game.categoryMenus.push_back(&menu);
  ui::AddText(menu, "Text_Title", std::string("CUISINE_") + CuisineId(c), {0, 740}, {760, 120}, 76, ui::kBrown, true);
  ui::AddIconButton(menu, "Button_Back", pictures::kBack, {-440, 740}, 130, ui::kBrown)
      .onClick.AddListener([&game] {
        game.PlayBackSFX();
        game.CloseCategoryMenu();
        game.mainMenu->Show();
      });

  // The list: a clipped view of 1480 units over a content strip as long as its rows.
  engine::Object& view = ui::AddRect(menu, "Questions", {0, -110}, {1000, 1500});
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  engine::Object& content = view.AddChild("Content");
  content.rect.anchorMin = {0, 1};
  content.rect.anchorMax = {1, 1};
  content.rect.pivot = {0.5f, 1};
  const int count = static_cast<int>(parts.context.gameRecords.questionData[static_cast<size_t>(c)].questions.size());
  content.rect.sizeDelta = {0, count * (kRowHeight + kRowGap)};
  scroll.content = &content;
  // Landscape: two columns, drawn larger (the window's height is what limits the texts' size).
  layout.Landscape(view, kLandscapeScale).sizeDelta = {2 * 980 + kColumnGap + 20, 1500 / kLandscapeScale};
  layout.Landscape(content).sizeDelta = {0, static_cast<float>((count + 1) / 2) * (kRowHeight + kRowGap)};
  for (int n = 0; n < count; ++n) AddQuestionRow(parts, layout, content, c, n);
}

}  // namespace

void BuildCategoryScreens(SceneParts& parts) {
  for (int c = 0; c < 11; ++c) AddCategoryScreen(parts, c);
}

}  // namespace app::scene
