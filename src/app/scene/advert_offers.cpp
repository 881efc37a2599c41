// The rewarded-advert offers: buttons carrying an AdButton whose flags say
// what the advert grants, and the bursts that greet a reward in the middle of
// the screen.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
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
  // Each at the middle of the canvas, where the advert manager's object stands.
  engine::Object& bursts = ui::AddStretched(parts.canvas, "RewardBursts");
  bursts.SetActive(false);
  parts.adManager->silverKeyEffect =
      &AddBurst(bursts, "SilverKeyBurst", {pictures::kSilverKey, {0, 0}, 150, 420, 10, 1.1f});
  parts.adManager->passTicketEffect =
      &AddBurst(bursts, "PassTicketBurst", {pictures::kPassTicket, {0, 0}, 150, 420, 10, 1.1f});
}

}  // namespace app::scene
