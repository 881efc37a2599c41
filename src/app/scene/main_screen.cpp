// The main screen: one entry per cuisine in a grid (a lock tag, or the mark
// that it can be opened now, on the closed ones), and the ways to the prize
// wheel and the shop.
#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "quiz/category_button.h"
#include "quiz/category_progress.h"

namespace app::scene {
namespace {

// Over a closed cuisine's picture: enough to tell it is closed, little enough to see the dish.
constexpr engine::Color kVeil = engine::Color::Rgb(0x2B1A0E, 0.3f);

const engine::Color kEntryColors[] = {
    engine::Color::Rgb(0xF6C89F), engine::Color::Rgb(0xF4A6A0), engine::Color::Rgb(0xF7D794),
    engine::Color::Rgb(0xB8D8BA), engine::Color::Rgb(0xA8D5E2), engine::Color::Rgb(0xD7BDE2),
};

void AddCategoryEntry(SceneParts& parts, engine::Object& main, int c, engine::Vec2 pos) {
  quiz::GameManager& game = parts.game;
  const std::string id = CuisineId(c);
  engine::Image& panel = ui::AddPanel(main, "Category_" + id, pos, {300, 300}, kEntryColors[c % 6]);
  engine::Object& entry = panel.object();
  auto& button = entry.AddComponent<engine::Button>();
  entry.AddComponent<engine::FirstFocus>();
  auto& category = entry.AddComponent<quiz::CategoryButton>();
  category.categoryIndex = c;
  category.categoryData = &parts.context.gameRecords.categoryData;

  const auto& pictures = parts.context.gameRecords.questionSpriteData;
  const std::string picture = c < static_cast<int>(pictures.size()) && !pictures[c].questionSprites.empty()
                                  ? pictures[c].questionSprites[0].questionImage
                                  : pictures::kChefHat;
  ui::AddPicture(entry, "Image_Cuisine", picture, {0, 50}, {160, 160});

  // A closed cuisine: its picture under a light veil (still plain to see), and in the corner a tag with a lock
  // and the gold key that opens it; while the player holds a gold key, an "Open" mark takes the tag's place.
  // The price is always one gold key, whatever the category record's price holds.
  engine::Object& lock = ui::AddRect(entry, "KeyButton", {0, 0}, {300, 300});
  auto& veil = ui::AddPanel(lock, "Veil", {0, 0}, {300, 300}, kVeil);
  veil.raycastTarget = false;
  auto& lockButton = lock.AddComponent<engine::Button>();
  lock.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  engine::Image& tag = ui::AddPanel(lock, "LockTag", {86, 114}, {116, 60}, ui::kBrown);
  tag.raycastTarget = false;
  ui::AddPicture(tag.object(), "Image_Lock", pictures::kLock, {-26, 0}, {46, 46});
  ui::AddPicture(tag.object(), "Image_Key", pictures::kGoldKey, {26, 0}, {46, 46});
  category.keyButton = &lock;
  // A closed cuisine the player can open now says so, over the lock (a tap goes to the lock).
  engine::Image& canOpen = ui::AddPanel(lock, "CanOpen", {0, -22}, {190, 64}, ui::kGreen);
  canOpen.raycastTarget = false;
  ui::AddText(canOpen.object(), "Text", "OPEN", {0, 0}, {180, 60}, 36, ui::kWhite, true);
  canOpen.object().SetActive(false);
  // The name stays readable over the lock, on a light band.
  // Every name at one size: a longer one ("World Classics", "Dünya Klasikleri") takes the band's two lines.
  ui::AddPanel(entry, "NameBand", {0, -96}, {284, 100}, ui::kPanel).raycastTarget = false;
  ui::AddText(entry, "Text_Name", "CUISINE_" + id, {0, -96}, {272, 94}, 34, ui::kBrown, true);
  ui::Speak(lock, "SPOKEN_LOCKED_CUISINE", {entry.Find("Text_Name")});

  // The stars earned here out of all the cuisine can pay, on a chip at the top corner.
  auto& progress = entry.AddComponent<quiz::CategoryProgress>();
  progress.categoryIndex = c;
  engine::Image& chip = ui::AddPanel(entry, "Stars", {-64, 114}, {160, 56}, ui::kPanel);
  chip.raycastTarget = false;
  ui::AddPicture(chip.object(), "Icon", pictures::kStar, {-54, 0}, {44, 44});
  progress.starsText = &ui::AddNumber(chip.object(), "Text_Stars", {22, 0}, {112, 56}, 32, ui::kBrown);
  progress.canOpenMark = &canOpen.object();
  progress.lockedMark = &tag.object();

  lockButton.onClick.AddListener([&game, &category] {
    game.PlayPopUpSFX();
    category.OnClick();
  });
  button.onClick.AddListener([&game, &category, c] {
    category.OnClick();
    if (!category.categoryData->categories[static_cast<size_t>(c)].hasBought) return;
    game.PlayClickSFX();
    game.mainMenu->Hide();
    game.categoryMenus[static_cast<size_t>(c)]->Show();
  });
}

}  // namespace

void BuildMainScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& main = ui::AddStretched(parts.canvas, "MainMenu");
  main.SetActive(false);
  game.mainMenu = &main;
  // Landscape: the entries in two rows of six and five, and everything drawn larger.
  auto& layout = main.AddComponent<ShapeLayout>();
  constexpr float kWide = 1.3f;

  ui::AddText(main, "Text_Title", "CUISINES", {0, 740}, {960, 120}, 80, ui::kBrown, true);
  for (int c = 0; c < records::kCategoryCount; ++c) {
    const int row = c / 3, column = c % 3;
    // The last row holds two entries, centred.
    const float x = row == 3 ? (column == 0 ? -165.0f : 165.0f) : (column - 1) * 330.0f;
    AddCategoryEntry(parts, main, c, {x, 520 - row * 330.0f});
    engine::Object& entry = *main.Find(std::string("Category_") + CuisineId(c));
    const int wideRow = c / 6, wideColumn = c % 6;
    layout.Landscape(entry, kWide).anchoredPosition = {(wideColumn - (wideRow == 0 ? 2.5f : 2.0f)) * 330 * kWide,
                                                       wideRow == 0 ? 330.0f : -100.0f};
  }

  layout.Landscape(*main.Find("Text_Title"), kWide).anchoredPosition = {0, 700};
  // The ways on (the wheel, the shop) and back to the start screen.
  struct Way {
    const char* name;
    const char* key;
    engine::Vec2 pos, size, widePos;
    engine::Color color;
    engine::Object* quiz::GameManager::*to;
  };
  const Way ways[] = {
      {"Button_Wheel", "PRIZE_WHEEL", {-250, -730}, {460, 130}, {-350, -520}, ui::kGold, &quiz::GameManager::wheelMenu},
      {"Button_Shop", "SHOP", {250, -730}, {460, 130}, {350, -520}, ui::kTeal, &quiz::GameManager::shopMenu},
      {"Button_Back", "BACK", {0, -870}, {460, 120}, {0, -740}, ui::kBrown, &quiz::GameManager::startMenu},
  };
  for (const Way& way : ways) {
    engine::Button& button = ui::AddTextButton(main, way.name, way.key, way.pos, way.size, way.color);
    layout.Landscape(button.object(), kWide).anchoredPosition = way.widePos;
    const bool back = way.to == &quiz::GameManager::startMenu;
    button.onClick.AddListener([&game, to = way.to, back] {
      if (back)
        game.PlayBackSFX();
      else
        game.PlayClickSFX();
      game.mainMenu->Hide();
      (game.*to)->Show();
    });
  }
}

}  // namespace app::scene
