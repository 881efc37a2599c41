// The currency bar across the top of every screen but the start and settings
// screens: stars, silver keys towards the next gold key, gold keys and pass
// tickets. A tap opens the currency screen.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"

namespace app::scene {
namespace {

engine::Object& AddCounter(engine::Object& bar, const char* name, const std::string& icon, float x) {
  engine::Image& chip = ui::AddPanel(bar, name, {x, 0}, {236, 100}, ui::kWhite);
  chip.raycastTarget = false;
  ui::AddPicture(chip.object(), "Icon", icon, {-78, 0}, {84, 84});
  engine::RichTextLabel& amount = ui::AddNumber(chip.object(), "Text_Amount", {30, 0}, {150, 90}, 46);
  amount.alignment = engine::TextAnchor::MiddleCenter;
  return chip.object();
}

}  // namespace

void BuildCurrencyBar(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Image& bar = ui::AddPanel(parts.canvas, "CurrencyPanel", {0, -90}, {1040, 130}, ui::kPeach);
  engine::Object& o = bar.object();
  ui::Anchor(o, {0.5f, 1}, {0, -90});
  o.AddComponent<engine::Button>().onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.OnClickToCurrencyPanel();
  });
  game.currencyPanel = &o;
  game.starsPanel = &AddCounter(o, "StarsPanel", pictures::kStar, -384);
  game.silverKeyPanel = &AddCounter(o, "SilverKeyPanel", pictures::kSilverKey, -128);
  game.goldKeyPanel = &AddCounter(o, "GoldKeyPanel", pictures::kGoldKey, 128);
  game.passKeyPanel = &AddCounter(o, "PassKeyPanel", pictures::kPassTicket, 384);
  std::vector<engine::Object*> counts;
  for (engine::Object* chip : {game.starsPanel, game.silverKeyPanel, game.goldKeyPanel, game.passKeyPanel})
    counts.push_back(chip->Find("Text_Amount"));
  ui::Speak(o, "SPOKEN_CURRENCY", counts);
  o.SetActive(false);
}

}  // namespace app::scene
