// The eleven cuisine screens: each lists its questions as cards in a view that
// scrolls by dragging (the dish's picture, its name, its star badge or the
// line that asks for a tap, the pass-ticket offer, and its information text
// once it has been passed).
#include "app/scene/question_list.h"
#include "app/scene/question_row.h"
#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "engine/widgets/rect_mask.h"
#include "engine/widgets/scroll_rect.h"
#include "presentation/audio_manager.h"
#include "quiz/question_button.h"

namespace app::scene {
namespace {

constexpr float kRowWidth = 980;
constexpr float kCompactHeight = 240;  // a card of a dish not passed yet: its picture (200) and margins
constexpr float kColumnGap = 40;  // between the two columns of a landscape window
constexpr float kLandscapeScale = 1.3f;
constexpr engine::Vec2 kTop{0.5f, 1};  // a card's parts are placed from its top: it grows downwards
// The line that asks for a tap: a teal deep enough to read on the card and on the screen's cream.
constexpr engine::Color kTapText = engine::Color::Rgb(0x17695C);

// Three stars, the first `filled` of them gold.
engine::Object& AddStarBadge(engine::Object& parent, const std::string& name, int filled, engine::Vec2 pos, float star) {
  engine::Object& badge = ui::AddRect(parent, name, pos, {star * 3, star}, kTop);
  for (int i = 0; i < 3; ++i)
    ui::AddPicture(badge, "Star" + std::to_string(i), i < filled ? pictures::kStar : pictures::kStarEmpty,
                   {(i - 1) * star, i == 1 ? star * 0.12f : 0}, {star * 0.95f, star * 0.95f});
  badge.SetActive(false);
  // Read on the card it is shown on ("Hamburger, 3 stars").
  ui::Speak(badge, "SPOKEN_STARS_" + std::to_string(filled));
  return badge;
}

void AddQuestionRow(SceneParts& parts, QuestionList& list, engine::Object& content, int c, int n) {
  quiz::GameManager& game = parts.game;
  const records::QuestionSprites& sprites =
      parts.context.gameRecords.questionSpriteData[static_cast<size_t>(c)].questionSprites[static_cast<size_t>(n)];
  // A compact card to begin with; its row component gives it its height, the list its place.
  engine::Image& row = ui::AddPanel(content, "Row_" + std::to_string(n), {0, 0}, {kRowWidth, kCompactHeight}, ui::kPanel);
  list.cards.push_back(&row.object());
  auto& rowButton = row.object().AddComponent<engine::Button>();
  row.object().AddComponent<engine::FirstFocus>();

  engine::Object& entryObject = ui::AddRect(row.object(), "Question_" + std::to_string(n), {-365, -120}, {200, 200}, kTop);
  auto& picture = entryObject.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  auto& entryButton = entryObject.AddComponent<engine::Button>();
  auto& entry = entryObject.AddComponent<quiz::QuestionButton>();
  entry.questionNumber = n;
  entry.isBasic = c == 0;

  // The name beside the picture (a long one on two lines), the line that asks for a tap under it.
  engine::Label& name = ui::AddText(row.object(), "Text_Name", sprites.questionName, {10, -75}, {520, 110}, 42,
                                    ui::kBrown, true);
  name.alignment = engine::TextAnchor::MiddleLeft;
  ui::Anchor(name.object(), kTop, {10, -75});
  engine::RichTextLabel& state = ui::AddRichText(row.object(), "Text_State", "", {10, -172}, {520, 60}, 34, kTapText,
                                                 false, true);
  state.alignment = engine::TextAnchor::MiddleLeft;
  ui::Anchor(state.object(), kTop, {10, -172});
  // The information text across the card under them, in a box as tall as the text.
  engine::Object& infoBox = ui::AddRect(row.object(), "InfoBox", {0, -235}, {940, 280}, kTop);
  infoBox.rect.pivot = {0.5f, 1};
  infoBox.AddComponent<engine::RectMask>();
  engine::RichTextLabel& info = ui::AddRichText(infoBox, "Text_Info", "", {0, 0}, {940, 280}, 32, ui::kBrown, false, true);
  info.alignment = engine::TextAnchor::UpperLeft;
  entry.questionInfo = &info;

  entry.threeStarsDegree = &AddStarBadge(row.object(), "Stars3", 3, {390, -60}, 52);
  entry.twoStarsDegree = &AddStarBadge(row.object(), "Stars2", 2, {390, -60}, 52);
  entry.oneStarsDegree = &AddStarBadge(row.object(), "Stars1", 1, {390, -60}, 52);
  entry.noStarsDegree = &AddStarBadge(row.object(), "Stars0", 0, {390, -60}, 52);
  engine::Object& openStars = AddStarBadge(row.object(), "StarsOpen", 0, {390, -60}, 52);

  engine::Button& ticket = ui::AddIconButton(row.object(), "TicketPanel", pictures::kPassTicket, {405, -165}, 110, ui::kGold);
  ui::Anchor(ticket.object(), kTop, {405, -165});
  ticket.object().SetActive(false);
  entry.ticketPanel = &ticket.object();
  ticket.onClick.AddListener([&game, &entry] {
    game.PlayPopUpSFX();
    entry.SpendPassTicketPopUp();
  });

  // After the entry's own refresh on the same object, so the card follows it.
  auto& look = entryObject.AddComponent<QuestionRow>();
  look.entry = &entry;
  look.card = &row.object();
  look.stateText = &state;
  look.openStars = &openStars;
  look.infoBox = &infoBox;
  look.list = &list;
  look.compactHeight = kCompactHeight;
  look.tapColor = kTapText;
  look.tryAgainColor = ui::kRed;

  entryButton.onClick.AddListener([&game, &entry, c] {
    game.PlayClickSFX();
    game.categoryMenus[static_cast<size_t>(c)]->Hide();
    game.questionMenu->Show();
    entry.BringQuestion();
  });
  // A finished dish (or one that asks to be tried again) plays only through its ticket offer; its own button
  // stays untappable. A tap on its card still answers: a sound, and a nudge of the offer where it shows.
  auto& nudge = ticket.object().AddComponent<engine::TimelinePlayer>();
  nudge.timeline.duration = 0.5f;
  nudge.timeline.tracks.push_back({nullptr, engine::TrackProperty::Scale,
                                   {{0, {1, 1, 1}}, {0.12f, {1.3f, 1.3f, 1}}, {0.3f, {0.92f, 0.92f, 1}},
                                    {0.42f, {1.08f, 1.08f, 1}}, {0.5f, {1, 1, 1}}}});
  nudge.timeline.tracks.push_back({nullptr, engine::TrackProperty::Rotation,
                                   {{0, {0, 0, 0}}, {0.1f, {14, 0, 0}}, {0.22f, {-12, 0, 0}}, {0.34f, {8, 0, 0}},
                                    {0.5f, {0, 0, 0}}}});
  rowButton.onClick.AddListener([&entryButton, &nudge] {
    if (entryButton.Press()) return;
    if (presentation::AudioManager::Instance) presentation::AudioManager::Instance->Play("SoftBlip");
    if (nudge.object().activeInHierarchy()) nudge.Play();
  });
  // The card is one stop for the keys, read by its dish's name and what it asks for.
  entryButton.focusable = false;
  ui::Speak(row.object(), "",
            {&name.object(), &state.object(), entry.threeStarsDegree, entry.twoStarsDegree, entry.oneStarsDegree,
             entry.noStarsDegree});
  ui::Speak(ticket.object(), "SPOKEN_TICKET_OFFER", {&name.object()});
}

// The list's bottom edge: the cards fade into the screen's cream over its last units instead of being cut hard.
// Drawn over the cards (after them), it takes no taps.
void AddBottomFade(engine::Object& view) {
  constexpr int kSteps = 24;  // bands of a few pixels: no steps seen
  constexpr float kStep = 6;
  engine::Object& fade = view.AddChild("BottomFade");
  fade.rect.anchorMin = {0, 0};
  fade.rect.anchorMax = {1, 0};
  fade.rect.pivot = {0.5f, 0};
  fade.rect.sizeDelta = {0, kSteps * kStep};
  for (int i = 0; i < kSteps; ++i) {
    engine::Object& band = fade.AddChild("Band" + std::to_string(i));
    band.rect.anchorMin = {0, 0};
    band.rect.anchorMax = {1, 0};
    band.rect.pivot = {0.5f, 0};
    band.rect.anchoredPosition = {0, i * kStep};
    band.rect.sizeDelta = {0, kStep};
    auto& image = band.AddComponent<engine::Image>();
    engine::Color color = ui::kCream;
    color.a = 0.95f * (1 - static_cast<float>(i) / kSteps);  // fully cream at the edge, clear at the top
    image.color = color;
    image.raycastTarget = false;
  }
}

void AddCategoryScreen(SceneParts& parts, int c) {
  quiz::GameManager& game = parts.game;
  engine::Object& menu = ui::AddStretched(parts.canvas, std::string("CategoryMenu_") + CuisineId(c));
  menu.SetActive(false);
  auto& layout = menu.AddComponent<ShapeLayout>();
  game.categoryMenus.push_back(&menu);
  ui::AddText(menu, "Text_Title", std::string("CUISINE_") + CuisineId(c), {0, 740}, {760, 120}, 76, ui::kBrown, true);
  engine::Button& back = ui::AddIconButton(menu, "Button_Back", pictures::kBack, {-440, 728}, 130, ui::kBrown);
  back.onClick.AddListener([&game] {
    game.PlayBackSFX();
    game.CloseCategoryMenu();
    game.mainMenu->Show();
  });
  ui::Speak(back.object(), "BACK");

  // The list: a clipped view over a content strip as long as its cards.
  engine::Object& view = ui::AddRect(menu, "Questions", {0, -110}, {1000, 1500});
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  engine::Object& content = view.AddChild("Content");
  content.rect.anchorMin = {0, 1};
  content.rect.anchorMax = {1, 1};
  content.rect.pivot = {0.5f, 1};
  content.rect.sizeDelta = {0, 0};
  scroll.content = &content;
  auto& list = content.AddComponent<QuestionList>();
  list.scroll = &scroll;
  list.cardWidth = kRowWidth;
  list.columnGap = kColumnGap;
  // Landscape: two columns, drawn larger (the window's height is what limits the texts' size).
  layout.Landscape(view, kLandscapeScale).sizeDelta = {2 * kRowWidth + kColumnGap + 20, 1500 / kLandscapeScale};
  const int count = static_cast<int>(parts.context.gameRecords.questionData[static_cast<size_t>(c)].questions.size());
  for (int n = 0; n < count; ++n) AddQuestionRow(parts, list, content, c, n);
  AddBottomFade(view);
}

}  // namespace

void BuildCategoryScreens(SceneParts& parts) {
  for (int c = 0; c < records::kCategoryCount; ++c) AddCategoryScreen(parts, c);
}

}  // namespace app::scene
