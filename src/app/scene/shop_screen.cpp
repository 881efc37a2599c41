// The currency screen: what the player has, and the rewarded-advert offers
// that pay a silver key, a pass ticket or a turn of the prize wheel.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"

namespace app::scene {
namespace {

void AddOfferRow(engine::Object& shop, const char* name, const std::string& picture, const char* key, float y) {
  engine::Image& row = ui::AddPanel(shop, name, {0, y}, {960, 250}, ui::kPanel);
  ui::AddBadge(row.object(), "Image_Offer", picture, {-360, 0}, 190, ui::kPeach);
  ui::AddText(row.object(), "Text_Offer", key, {-30, 0}, {440, 200}, 44, ui::kBrown, true).alignment =
      engine::TextAnchor::MiddleLeft;
  ui::AddTextButton(row.object(), "Button_Watch", "WATCH_AD", {320, 0}, {260, 140}, ui::kOrange);
}

}  // namespace

void BuildShopScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& shop = ui::AddStretched(parts.canvas, "ShopMenu");
  shop.SetActive(false);
  game.shopMenu = &shop;

  ui::AddText(shop, "Text_Title", "SHOP", {0, 740}, {960, 120}, 80, ui::kBrown, true);
  ui::AddText(shop, "Text_Info", "SHOP_INFO", {0, 590}, {900, 120}, 44);
  AddOfferRow(shop, "Offer_SilverKey", pictures::kSilverKey, "OFFER_SILVER_KEY", 380);
  AddOfferRow(shop, "Offer_PassTicket", pictures::kPassTicket, "OFFER_PASS_TICKET", 100);
  AddOfferRow(shop, "Offer_Wheel", pictures::kWheel, "OFFER_WHEEL", -180);
  ui::AddTextButton(shop, "Button_Back", "BACK", {0, -800}, {460, 130}, ui::kBrown)
      .onClick.AddListener([&game] {
        game.PlayBackSFX();
        game.shopMenu->Hide();
        game.mainMenu->Show();
      });
}

}  // namespace app::scene
