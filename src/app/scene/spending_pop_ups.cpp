// The pop-ups that offer to spend a pass ticket or a gold key, and those that
// say there are too few (with the way to the shop, and for pass tickets an
// advert that pays one).
#include <functional>

#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "presentation/pop_up_manager.h"

namespace app::scene {
namespace {

struct Offer {
  const char* name;
  const char* titleKey;
  const char* textKey;
  const std::string* picture;
};

// A pop-up with a picture, a title, a text and two buttons; returns the pop-up.
engine::Object& AddOffer(SceneParts& parts, const Offer& offer, const char* confirmName, const char* confirmKey,
                         std::function<void()> confirm) {
  quiz::GameManager& game = parts.game;
  engine::Object& popUp = ui::AddPopUp(parts.canvas, offer.name, {900, 900});
  popUp.AddComponent<presentation::PopUpManager>().popUpIsActive = &game.popUpIsActive;
  engine::Object& panel = *popUp.Find("Panel");
  ui::AddBadge(panel, "Image_Offer", *offer.picture, {0, 300}, 230, ui::kPeach);
  // Room for a title of two lines ("Yeniden oynamak ister misin?").
  ui::AddText(panel, "Text_Title", offer.titleKey, {0, 105}, {820, 150}, 58, ui::kBrown, true);
  ui::AddText(panel, "Text_Info", offer.textKey, {0, -75}, {800, 200}, 44);
  ui::AddTextButton(panel, "Button_Close", "CANCEL", {-210, -320}, {360, 140}, ui::kBrown)
      .onClick.AddListener([&game] {
        game.PlayBackSFX();
        game.CloseAllPopUps();
      });
  ui::AddTextButton(panel, confirmName, confirmKey, {210, -320}, {360, 140}, ui::kGreen)
      .onClick.AddListener([&game, confirm = std::move(confirm)] {
        game.PlayClickSFX();
        confirm();
      });
  return popUp;
}

}  // namespace

void BuildSpendingPopUps(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  game.spendPassTicket = &AddOffer(parts, {"SpendPassTicket", "SPEND_TICKET_TITLE", "SPEND_TICKET_INFO", &pictures::kPassTicket},
                                   "Button_Confirm", "USE", [&game] {
                                     game.CloseAllPopUps();
                                     game.EnterQuestionAfterPopUp();
                                   });
  game.spendGoldKey = &AddOffer(parts, {"SpendGoldKey", "SPEND_KEY_TITLE", "SPEND_KEY_INFO", &pictures::kGoldKey},
                                "Button_Confirm", "OPEN", [&game] {
                                  game.CloseAllPopUps();
                                  game.SpendGoldKeyForCategory();
                                });
  auto toShop = [&game] {
    game.CloseAllPopUps();
    game.OnClickToCurrencyPanel();
  };
  game.insufficientPassTicket = &AddOffer(
      parts, {"InsufficientPassTicket", "NO_TICKET_TITLE", "NO_TICKET_INFO", &pictures::kPassTicket}, "Button_Shop",
      "SHOP", toShop);
  // Or a pass ticket for an advert, spent at once on what asked for it.
  engine::Object& ticketPanel = *game.insufficientPassTicket->Find("Panel");
  engine::Object& ticketInfo = *ticketPanel.Find("Text_Info");
  ticketInfo.rect.anchoredPosition = {0, -42};
  ticketInfo.rect.sizeDelta = {800, 165};
  AddAdvertOfferButton(ticketPanel, "Button_AdPassTicket", "AD_PASS_TICKET", {0, -185}, {760, 110},
                       pictures::kPassTicket, AdvertOffer::PassTicket);
  for (const char* button : {"Button_Close", "Button_Shop"}) ticketPanel.Find(button)->rect.anchoredPosition.y = -350;
  game.insufficientGoldKey = &AddOffer(parts, {"InsufficientGoldKey", "NO_KEY_TITLE", "NO_KEY_INFO", &pictures::kGoldKey},
                                       "Button_Shop", "SHOP", toShop);
}

}  // namespace app::scene
