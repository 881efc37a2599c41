// What each screen's builder works with while the game's scene is assembled:
// the scene, what the game owns for the run, the controller whose fields the
// screens fill in, and the interface's root. Every screen builds its objects
// and binds its buttons in one file of this folder; game_scene.cpp puts them
// together in drawing order.
#pragma once

#include <string>

#include "app/game_context.h"
#include "engine/scene.h"
#include "quiz/game_manager.h"

namespace rewards {
class AdManager;
}

namespace app::scene {

struct SceneParts {
  engine::Scene& scene;
  GameContext& context;
  quiz::GameManager& game;
  engine::Object& canvas;
  rewards::AdManager* adManager = nullptr;  // the rewarded adverts, for the offers and their rewards
};

// The interface's pictures, in one place.
namespace pictures {
inline const std::string kStar = "Sprites/UI/star.webp";
inline const std::string kStarEmpty = "Sprites/UI/star_empty.webp";
inline const std::string kSilverKey = "Sprites/UI/silver_key.webp";
inline const std::string kGoldKey = "Sprites/UI/gold_key.webp";
inline const std::string kPassTicket = "Sprites/UI/pass_ticket.webp";
inline const std::string kHintCorrect = "Sprites/UI/hint_correct.webp";
inline const std::string kHintFalse = "Sprites/UI/hint_false.webp";
inline const std::string kHintInfo = "Sprites/UI/hint_info.webp";
inline const std::string kMarkCorrect = "Sprites/UI/mark_correct.webp";
inline const std::string kMarkFalse = "Sprites/UI/mark_wrong.webp";
inline const std::string kLock = "Sprites/UI/lock.webp";
inline const std::string kWheel = "UI/wheel.png";
inline const std::string kNoNetwork = "Sprites/UI/no_network.webp";
inline const std::string kLogo = "Pictures/plate.png";
inline const std::string kChefHat = "Pictures/chef_hat.png";
inline const std::string kBack = "Sprites/UI/back.webp";
inline const std::string kPointer = "Sprites/UI/pointer.webp";
}  // namespace pictures

// How long a lost dish's right options light up on the question screen before its result opens.
inline constexpr float kRightAnswersSeconds = 1.0f;

// A burst template (hidden): `count` pictures fly from `at` (the parent's
// units) out to `reach`, growing, then shrinking and fading, in `seconds`.
// Its placed copies play once and end themselves.
struct BurstLook {
  const std::string& picture;
  engine::Vec2 at;
  float size;
  float reach;
  int count;
  float seconds;
};
engine::Object& AddBurst(engine::Object& parent, const std::string& name, const BurstLook& look);

// What a rewarded-advert offer grants, and where it is.
enum class AdvertOffer { AfterQuestionSilverKey, SilverKey, PassTicket, Wheel };
// Makes a button an offer: its flags, and its click plays the advert (after the click sound).
void MakeAdvertOffer(engine::Button& button, AdvertOffer offer);
// A pill-shaped offer with the reward's picture beside its text.
engine::Button& AddAdvertOfferButton(engine::Object& parent, const std::string& name, const std::string& key,
                                     engine::Vec2 pos, engine::Vec2 size, const std::string& picture,
                                     AdvertOffer offer);
// The rewards' bursts: the advert manager's silver-key and pass-ticket templates.
void BuildAdvertRewards(SceneParts& parts);

// The eleven cuisines' names as they appear in object names ("CategoryMenu_BASIC").
const char* CuisineId(int categoryIndex);

// The screens, each filling in the controller's fields for what it builds.
void BuildStartScreen(SceneParts& parts);
void BuildSettingsScreen(SceneParts& parts);
void BuildMainScreen(SceneParts& parts);
void BuildCategoryScreens(SceneParts& parts);
void BuildQuestionScreen(SceneParts& parts);
void BuildWheelScreen(SceneParts& parts);
void BuildPrizePopUp(SceneParts& parts);  // the wheel's prize, over the currency bar (after the wheel screen)
void BuildShopScreen(SceneParts& parts);
void BuildCurrencyBar(SceneParts& parts);
void BuildResultPopUps(SceneParts& parts);
void BuildSpendingPopUps(SceneParts& parts);
void BuildNoticePopUps(SceneParts& parts);  // the connection and loading pop-ups
void BuildTutorial(SceneParts& parts);
void BuildRewardMoments(SceneParts& parts);  // the bursts of a gold key made, a cuisine opened and one finished

}  // namespace app::scene
