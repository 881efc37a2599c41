// The tutorial: a few pages side by side, one page width (1080) apart, paged
// with Next and Previous; each button shows only where there is a page to go to.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "engine/widgets/back_key_button.h"
#include "engine/widgets/rect_mask.h"
#include "presentation/announce_on_show.h"
#include "presentation/tutorial.h"

namespace app::scene {
namespace {

struct Page {
  const char* titleKey;
  const char* textKey;
  std::vector<const std::string*> pictures;
};

void AddPage(engine::Object& content, int index, const Page& page) {
  engine::Object& o = ui::AddRect(content, "Page" + std::to_string(index), {index * presentation::Tutorial::kPageWidth, 0},
                                  {900, 1100});
  const float count = static_cast<float>(page.pictures.size());
  for (size_t i = 0; i < page.pictures.size(); ++i)
    ui::AddBadge(o, "Image" + std::to_string(i), *page.pictures[i],
                 {(static_cast<float>(i) - (count - 1) / 2) * 250, 330}, 220, ui::kPeach);
  ui::AddText(o, "Text_Title", page.titleKey, {0, 120}, {860, 120}, 62, ui::kBrown, true);
  ui::AddText(o, "Text_Info", page.textKey, {0, -170}, {860, 420}, 46);
}

}  // namespace

void BuildTutorial(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& tutorial = ui::AddPopUp(parts.canvas, "Tutorial", {1000, 1500});
  game.tutorial = &tutorial;
  engine::Object& panel = *tutorial.Find("Panel");
  auto& pager = tutorial.AddComponent<presentation::Tutorial>();

  // The pages slide under a window one page wide.
  engine::Object& window = ui::AddRect(panel, "Pages", {0, 90}, {presentation::Tutorial::kPageWidth, 1150});
  window.AddComponent<engine::RectMask>();
  engine::Object& content = ui::AddRect(window, "Content", {0, 0}, {presentation::Tutorial::kPageWidth, 1150});
  pager.scrollContent = &content;
  const std::vector<Page> pages = {
      {"TUTORIAL1_TITLE", "TUTORIAL1_TEXT", {&pictures::kChefHat}},
      {"TUTORIAL2_TITLE", "TUTORIAL2_TEXT", {&pictures::kMarkCorrect, &pictures::kMarkFalse}},
      {"TUTORIAL3_TITLE", "TUTORIAL3_TEXT", {&pictures::kHintCorrect, &pictures::kHintFalse, &pictures::kHintInfo}},
      {"TUTORIAL4_TITLE", "TUTORIAL4_TEXT", {&pictures::kSilverKey, &pictures::kGoldKey, &pictures::kPassTicket}},
  };
  for (size_t i = 0; i < pages.size(); ++i) AddPage(content, static_cast<int>(i), pages[i]);
  const int last = static_cast<int>(pages.size()) - 1;

  // The way on is the wider button: the last page's "Let's play!" ("Hadi oynayalım!") keeps to one line.
  engine::Button& previous =
      ui::AddTextButton(panel, "Button_Previous", "PREVIOUS", {-295, -620}, {330, 140}, ui::kTeal, 50);
  engine::Button& next = ui::AddTextButton(panel, "Button_Next", "NEXT", {175, -620}, {570, 140}, ui::kOrange, 50);
  next.object().AddComponent<engine::FirstFocus>();
  engine::Button& close =
      ui::AddTextButton(panel, "Button_Close", "LETS_PLAY", {175, -620}, {570, 140}, ui::kGreen, 50);
  close.object().AddComponent<engine::FirstFocus>();
  // Only the moves that lead to a page: the page shown is where the strip stands. A screen reader hears the
  // page shown: as the tutorial opens, and at each move.
  auto& say = *tutorial.GetComponent<presentation::AnnounceOnShow>();
  auto place = [&content, &previous, &next, &close, &say, last] {
    const int page = static_cast<int>(-content.rect.anchoredPosition.x / presentation::Tutorial::kPageWidth + 0.5f);
    previous.object().SetActive(page > 0);
    next.object().SetActive(page < last);
    close.object().SetActive(page >= last);
    const std::string shown = "Page" + std::to_string(page);
    say.texts = {content.Find(shown + "/Text_Title"), content.Find(shown + "/Text_Info")};
    say.Repeat();
  };
  place();
  previous.onClick.AddListener([&game, &pager, place] {
    game.PlayClickSFX();
    pager.MoveLeft();
    place();
  });
  next.onClick.AddListener([&game, &pager, place] {
    game.PlayClickSFX();
    pager.MoveRight();
    place();
  });
  close.onClick.AddListener([&game, &tutorial, &content, place] {
    game.PlayClickSFX();
    tutorial.Hide();
    content.rect.anchoredPosition.x = 0;  // from the first page next time
    place();
  });
  engine::Button& skip = ui::AddCloseButton(panel, "Button_Skip", {420, 680}, 110);
  skip.onClick.AddListener([close = &close] { close->onClick.Invoke(); });
  ui::Speak(skip.object(), "SPOKEN_CLOSE_TUTORIAL");
  // The back key closes the tutorial, whatever screen lies under it.
  tutorial.AddComponent<engine::BackKeyButton>().button = &skip;
}

}  // namespace app::scene
