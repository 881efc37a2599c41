// The rewarded-advert offers: buttons carrying an AdButton whose flags say
// what the advert grants, and the flights that carry a reward from its offer
// to its counter.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "presentation/flight.h"
#include "rewards/ad_button.h"
#include "rewards/ad_manager.h"

namespace app::scene {

void MakeAdvertOffer(engine::Button& button, AdvertOffer offer) {
  auto& flags = button.object().AddComponent<rewards::AdButton>();
  flags.rewardedAdButton = true;
  flags.afterQuestionPopUpButton = offer == AdvertOffer::AfterQuestionSilverKey;
  flags.silverKeyAd = offer == AdvertOffer::AfterQuestionSilverKey || offer == AdvertOffer::SilverKey;
  flags.passKeyAd = offer == AdvertOffer::PassTicket;
  flags.wheelAd = offer == AdvertOffer::Wheel;
  // Starts non-interactable: the advert manager lets it be tapped once an advert has loaded.
  button.interactable = false;
  button.onClick.AddListener([&flags] {
    if (auto* game = quiz::GameManager::Instance) game->PlayClickSFX();
    flags.Watch();
  });
}

engine::Button& AddAdvertOfferButton(engine::Object& parent, const std::string& name, const std::string& key,
                                     engine::Vec2 pos, engine::Vec2 size, const std::string& picture,
                                     AdvertOffer offer) {
  engine::Button& button = ui::AddTextButton(parent, name, key, pos, size, ui::kTeal, size.y * 0.34f);
  const float icon = size.y * 0.8f;
  ui::AddPicture(button.object(), "Icon", picture, {-size.x / 2 + icon / 2 + 20, 0}, {icon, icon});
  engine::Object& text = *button.object().Find("Text");
  text.rect.sizeDelta = {-(icon + 60), 0};
  text.rect.anchoredPosition = {icon / 2 + 10, 0};
  MakeAdvertOffer(button, offer);
  return button;
}

void BuildAdvertRewards(SceneParts& parts) {
  if (!parts.adManager) return;
  // Each flies from the offer that paid it to its counter on the bar, which pulses as it lands.
  engine::Object& flights = ui::AddStretched(parts.canvas, "RewardFlights");
  flights.SetActive(false);
  const auto addFlight = [&flights](const char* name, const std::string& picture) {
    engine::Object& o = ui::AddPicture(flights, name, picture, {0, 0}, {130, 130}).object();
    auto& flight = o.AddComponent<presentation::Flight>();
    flight.delay = 0.25f;  // seen on the offer first, once the advert has gone
    flight.seconds = 0.6f;
    flight.landingSound = "KeysFly";
    return &o;
  };
  parts.adManager->silverKeyEffect = addFlight("SilverKeyFlight", pictures::kSilverKey);
  parts.adManager->passTicketEffect = addFlight("PassTicketFlight", pictures::kPassTicket);
  parts.adManager->silverKeyCounter = parts.game.silverKeyPanel;
  parts.adManager->passTicketCounter = parts.game.passKeyPanel;
}

}  // namespace app::scene
