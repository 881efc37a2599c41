// The currency screen: the rewarded-advert offers that pay a silver key or a
// pass ticket, and the way to the prize wheel, whose turns are paid there.
// Portrait: the offers are rows one under another; landscape: cards side by
// side (the picture over the text over the button), drawn larger.
#include <vector>

#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"

namespace app::scene {
namespace {

constexpr float kWide = 1.3f, kWideCard = 1.25f;

// The offer in the `column`-th place (-1, 0, 1): a row at height y in portrait, a card in landscape.
engine::Button& AddOfferRow(engine::Object& shop, ShapeLayout& layout, std::vector<engine::Label*>& offers,
                            const char* name, const std::string& picture, const char* key, const char* buttonKey,
                            float y, int column) {
  engine::Image& row = ui::AddPanel(shop, name, {0, y}, {960, 250}, ui::kPanel);
  engine::RectTransform& card = layout.Landscape(row.object(), kWideCard);
  card.anchoredPosition = {column * 720 * kWideCard, -80};
  card.sizeDelta = {680, 760};
  engine::Object& badge = *ui::AddBadge(row.object(), "Image_Offer", picture, {-360, 0}, 190, ui::kPeach).object().parent();
  layout.Landscape(badge).anchoredPosition = {0, 200};
  // Clear of the badge on its left and of the button on its right.
  engine::Label& offer = ui::AddText(row.object(), "Text_Offer", key, {-45, 0}, {400, 200}, 44, ui::kBrown, true);
  offer.alignment = engine::TextAnchor::MiddleLeft;
  offers.push_back(&offer);
  engine::RectTransform& text = layout.Landscape(offer.object());
  text.anchoredPosition = {0, -30};
  text.sizeDelta = {600, 200};
  engine::Button& button = ui::AddTextButton(row.object(), "Button_Watch", buttonKey, {320, 0}, {260, 140}, ui::kOrange);
  engine::RectTransform& wideButton = layout.Landscape(button.object());
  wideButton.anchoredPosition = {0, -250};
  wideButton.sizeDelta = {420, 150};
  // Read with its offer ("One silver key, Watch"), not as one of three alike buttons.
  ui::Speak(button.object(), "", {&offer.object(), button.object().Find("Text")});
  return button;
}

}  // namespace

void BuildShopScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& shop = ui::AddStretched(parts.canvas, "ShopMenu");
  shop.SetActive(false);
  game.shopMenu = &shop;
  auto& layout = shop.AddComponent<ShapeLayout>();
  std::vector<engine::Label*> offers;

  layout.Landscape(ui::AddText(shop, "Text_Title", "SHOP", {0, 740}, {960, 120}, 80, ui::kBrown, true).object(), kWide)
      .anchoredPosition = {0, 720};
  layout.Landscape(ui::AddText(shop, "Text_Info", "SHOP_INFO", {0, 590}, {900, 120}, 44).object(), kWide)
      .anchoredPosition = {0, 540};
  MakeAdvertOffer(AddOfferRow(shop, layout, offers, "Offer_SilverKey", pictures::kSilverKey, "OFFER_SILVER_KEY",
                              "WATCH_AD", 380, -1),
                  AdvertOffer::SilverKey);
  MakeAdvertOffer(AddOfferRow(shop, layout, offers, "Offer_PassTicket", pictures::kPassTicket, "OFFER_PASS_TICKET",
                              "WATCH_AD", 100, 0),
                  AdvertOffer::PassTicket);
  // A wheel's turn is earned on the wheel screen, where the wheel turns in sight.
  AddOfferRow(shop, layout, offers, "Offer_Wheel", pictures::kWheel, "OFFER_WHEEL", "GO_TO_WHEEL", -180, 1)
      .onClick.AddListener([&game] {
        game.PlayClickSFX();
        game.shopMenu->Hide();
        game.wheelMenu->Show();
      });
  engine::Button& back = ui::AddTextButton(shop, "Button_Back", "BACK", {0, -800}, {460, 130}, ui::kBrown);
  back.onClick.AddListener([&game] {
    game.PlayBackSFX();
    game.shopMenu->Hide();
    game.mainMenu->Show();
  });
  layout.Landscape(back.object(), kWide).anchoredPosition = {0, -760};
  // A row's text reads from the badge beside it; a card's is centred under its picture.
  layout.onSwitch = [offers](bool wide) {
    for (engine::Label* offer : offers)
      offer->alignment = wide ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
  };
}

}  // namespace app::scene
