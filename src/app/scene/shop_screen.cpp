// The currency screen: the rewarded-advert offers that pay a silver key or a
// pass ticket, and the way to the prize wheel, whose turns are paid there.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"

namespace app::scene {
namespace {

engine::Button& AddOfferRow(engine::Object& shop, const char* name, const std::string& picture, const char* key,
                            const char* buttonKey, float y) {
  engine::Image& row = ui::AddPanel(shop, name, {0, y}, {960, 250}, ui::kPanel);
  ui::AddBadge(row.object(), "Image_Offer", picture, {-360, 0}, 190, ui::kPeach);
  engine::Label& offer = ui::AddText(row.object(), "Text_Offer", key, {-30, 0}, {440, 200}, 44, ui::kBrown, true);
  offer.alignment = engine::TextAnchor::MiddleLeft;
  engine::Button& button = ui::AddTextButton(row.object(), "Button_Watch", buttonKey, {320, 0}, {260, 140}, ui::kOrange);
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

  ui::AddText(shop, "Text_Title", "SHOP", {0, 740}, {960, 120}, 80, ui::kBrown, true);
  ui::AddText(shop, "Text_Info", "SHOP_INFO", {0, 590}, {900, 120}, 44);
  MakeAdvertOffer(AddOfferRow(shop, "Offer_SilverKey", pictures::kSilverKey, "OFFER_SILVER_KEY", "WATCH_AD", 380),
                  AdvertOffer::SilverKey);
  MakeAdvertOffer(AddOfferRow(shop, "Offer_PassTicket", pictures::kPassTicket, "OFFER_PASS_TICKET", "WATCH_AD", 100),
                  AdvertOffer::PassTicket);
  // A wheel's turn is earned on the wheel screen, where the wheel turns in sight.
  AddOfferRow(shop, "Offer_Wheel", pictures::kWheel, "OFFER_WHEEL", "GO_TO_WHEEL", -180)
      .onClick.AddListener([&game] {
        game.PlayClickSFX();
        game.shopMenu->Hide();
        game.wheelMenu->Show();
      });
  ui::AddTextButton(shop, "Button_Back", "BACK", {0, -800}, {460, 130}, ui::kBrown)
      .onClick.AddListener([&game] {
        game.PlayBackSFX();
        game.shopMenu->Hide();
        game.mainMenu->Show();
      });
}

}  // namespace app::scene
