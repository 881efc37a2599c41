#include "app/scene/game_scene.h"

#include "app/game_context.h"
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "engine/widgets/canvas.h"
#include "notifications/notification_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/game_multi_lang.h"
#include "presentation/timeline_manager.h"
#include "records/cuisines.h"
#include "records/save_manager.h"
#include "services/play_service.h"
#include "rewards/ad_manager.h"
#include "rewards/google_ads.h"

namespace app {
namespace {

// Every sound the game plays, by name, and its file.
const std::pair<const char*, const char*> kSounds[] = {
    {"Click", "click"},         {"Click2", "click2"},       {"PopUp", "popup"},       {"AnswerPassed", "answerpassed"},
    {"AnswerFailed", "answerfailed"}, {"Correct", "correct"}, {"Correct1", "correct1"}, {"Correct2", "correct2"},
    {"Correct3", "correct3"},   {"False", "false"},         {"InfoHint", "infohint"}, {"PrizeWheel", "prizewheel"},
    {"SoftBlip", "softblip"},   {"GoldKey", "goldkey"},     {"CuisineOpened", "cuisineopened"},
    {"CuisineFinished", "cuisinefinished"}, {"Reward", "reward"}, {"KeysFly", "keysfly"},
};

rewards::AdManager& AddManagers(engine::Scene& scene, GameContext& context) {
  records::GameRecords& records = context.gameRecords;
  // Loads the records as the scene starts and saves them whenever the game may be left.
  auto& save = scene.CreateObject("SaveManager").AddComponent<records::SaveManager>();
  save.usesSaveFolder = true;
  save.saveFolder = "game_data";
  save.gameData = &records.gameData;
  save.categoryData = &records.categoryData;
  for (records::QuestionData& q : records.questionData) save.questionData.push_back(&q);

  // The translation table, before any label fetches its text.
  scene.CreateObject("GameMultiLang").AddComponent<presentation::GameMultiLang>();

  auto& audio = scene.CreateObject("AudioManager").AddComponent<presentation::AudioManager>();
  for (auto [name, file] : kSounds)
    audio.sounds.push_back({name, {std::string("Sounds/") + file + ".ogg", name}, 1, 1, false, context.masterGroup,
                            nullptr});

  // The leaderboard and the achievements, on the game-services platform.
  auto& play = scene.CreateObject("PlayService").AddComponent<services::PlayService>();
  play.ids = context.gpgsIds;
  play.gameData = &records.gameData;
  // Local notifications: withdraws the last run's deletable ones and pulls new ones from the web service.
  auto& notices = scene.CreateObject("NotificationManager").AddComponent<notifications::NotificationManager>();
  notices.notificationHost = context.notificationSettings.notificationHost;
  notices.applicationId = context.notificationSettings.applicationId;
  notices.gameData = &records.gameData;
  // The adverts: banner and interstitial, then the rewarded ones. The real unit identifiers come from the
  // settings file; without them the network's test units serve.
  const AdvertSettings& adverts = context.adverts;
  auto& banners = scene.CreateObject("GoogleAds").AddComponent<rewards::GoogleAds>();
  if (adverts.interstitialID) banners.interstitialID = *adverts.interstitialID;
  if (adverts.bannerID) banners.bannerID = *adverts.bannerID;
  // At the top by default, where it hides only the counters, never a way on or back.
  if (adverts.bannerPosition) banners.adPosition = *adverts.bannerPosition;
  banners.gameData = &records.gameData;
  engine::Object& rewardedObject = scene.CreateObject("AdManager");
  rewardedObject.SetCanvasScale(1);  // a screen-sized root: its place, where reward bursts appear, is the middle
  auto& rewarded = rewardedObject.AddComponent<rewards::AdManager>();
  if (adverts.rewardedAdID) rewarded.rewardedAdID = *adverts.rewardedAdID;
  rewarded.gameData = &records.gameData;
  rewarded.quizLink = &context.linkedComponents;
  return rewarded;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, GameContext& context) {
  rewards::AdManager& adManager = AddManagers(scene, context);
  records::GameRecords& records = context.gameRecords;

  engine::Object& managerObject = scene.CreateObject("GameManager");
  auto& game = managerObject.AddComponent<quiz::GameManager>();
  managerObject.AddComponent<presentation::TimelineManager>();
  game.gameData = &records.gameData;
  game.categoryData = &records.categoryData;
  for (records::QuestionData& q : records.questionData) game.questionData.push_back(&q);
  for (records::QuestionSpritesData& p : records.questionSpriteData) game.questionSpriteData.push_back(&p);
  game.cookSprite = records.cookSprite;
  game.audioMixer = &context.mixer;
  game.links = &context.linkedComponents;

  engine::Object& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  game.canvasScaler = &scaler;
  ui::AddStretched(canvas, "Background").AddComponent<engine::Image>().color = ui::kCream;

  scene::SceneParts parts{scene, context, game, canvas, &adManager};
  // Drawing order: the screens, the currency bar over them, then the pop-ups.
  scene::BuildStartScreen(parts);
  scene::BuildSettingsScreen(parts);
  scene::BuildMainScreen(parts);
  scene::BuildCategoryScreens(parts);
  scene::BuildQuestionScreen(parts);
  scene::BuildWheelScreen(parts);
  scene::BuildShopScreen(parts);
  scene::BuildCurrencyBar(parts);
  scene::BuildResultPopUps(parts);
  scene::BuildPrizePopUp(parts);
  scene::BuildSpendingPopUps(parts);
  scene::BuildAdvertRewards(parts);
  scene::BuildRewardMoments(parts);
  scene::BuildTutorial(parts);
  scene::BuildNoticePopUps(parts);
}

namespace scene {

const char* CuisineId(int categoryIndex) {
  const records::Cuisine* cuisine = records::CuisineAt(categoryIndex);
  return cuisine ? cuisine->id.data() : "UNKNOWN";  // the table's texts are literals: each ends in '\0'
}

}  // namespace scene
}  // namespace app
