// The bursts that greet a gold key made from ten silver keys (with the silver
// keys flying into it), a cuisine opened and a cuisine finished (the sounds
// are the moments' own).
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "presentation/flight.h"
#include "presentation/reward_moments.h"

namespace app::scene {

void BuildRewardMoments(SceneParts& parts) {
  engine::Object& at = ui::AddStretched(parts.canvas, "RewardMoments");
  auto& moments = at.AddComponent<presentation::RewardMoments>();
  const quiz::GameManager& game = parts.game;
  moments.gameData = game.gameData;
  moments.categoryData = game.categoryData;
  moments.questionData.assign(game.questionData.begin(), game.questionData.end());
  moments.silverKeyPanel = game.silverKeyPanel;
  moments.goldKeyPanel = game.goldKeyPanel;
  engine::Object& templates = ui::AddStretched(at, "Templates");
  templates.SetActive(false);
  moments.goldKeyEffect = &AddBurst(templates, "GoldKeyBurst", {pictures::kGoldKey, {0, 0}, 90, 200, 8, 0.9f});
  engine::Object& key = ui::AddPicture(templates, "ConversionFlight", pictures::kSilverKey, {0, 0}, {84, 84}).object();
  auto& flight = key.AddComponent<presentation::Flight>();
  flight.seconds = 0.5f;
  flight.landingSound = "GoldKey";
  flight.landingBurst = moments.goldKeyEffect;
  moments.conversionFlight = &key;
  moments.cuisineOpenedEffect = &AddBurst(templates, "CuisineOpenedBurst", {pictures::kGoldKey, {0, 0}, 150, 460, 10, 1.2f});
  moments.cuisineFinishedEffect = &AddBurst(templates, "CuisineFinishedBurst", {pictures::kStar, {0, 0}, 160, 520, 16, 1.6f});
}

}  // namespace app::scene
