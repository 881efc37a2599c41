// The game's scene as it is assembled: every screen, pop-up and button the
// game and its scripts address by name, every link of the controller, every
// text key in both language files and every picture in the assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "presentation/language_file.h"
#include "presentation/rich_text_translator.h"
#include "presentation/text_translator.h"
#include "quiz/game_manager.h"
#include "records/starting_records.h"
#include "support/engine_fixture.h"
#include "support/shipped_language.h"

namespace {

// Assembles the whole scene from the starting records and lets each test hold it against something
// outside it: a list of names, the controller's links, the two language files or the assets
// folder. Tests that must look at every object gather them through AllObjects, so an object added
// to the scene is covered there without being listed by hand.
class GameScene : public cqtest::EngineTest {
 protected:
  void SetUp() override {
    // The records are filled first because BuildGameScene is handed the same context, and the
    // tests compare the scene's question buttons with the dish lists in it.
    records::LoadStartingRecords(engine->resources(), engine->log(), context.gameRecords);
    StartWith([this](engine::Scene& s) { app::BuildGameScene(s, context); });
    Frames(2);
  }
  // Walks the tree with its own stack and never asks whether an object is active, so closed
  // screens and pop-ups are included. The last object pushed is visited first, so callers must not
  // rely on the order. The pointers stay owned by the scene.
  std::vector<const engine::Object*> AllObjects() const {
    std::vector<const engine::Object*> all, stack;
    for (auto& r : engine->scene().roots()) stack.push_back(r.get());
    while (!stack.empty()) {
      const engine::Object* o = stack.back();
      stack.pop_back();
      all.push_back(o);
      for (auto& c : o->children()) stack.push_back(c.get());
    }
    return all;
  }

  app::GameContext context;
};

TEST_F(GameScene, EveryNamedObjectIsThereOnce) {
  // A plain name must be unique in the whole scene; a path such as SettingsMenu/Button_Back picks
  // one of several objects sharing a last name.
  std::vector<std::string> names = {
      "StartMenu", "SettingsMenu", "MainMenu", "QuestionMenu", "WheelMenu", "ShopMenu", "ThreeStars", "TwoStars",
      "OneStars", "NoStars", "SpendPassTicket", "InsufficientPassTicket", "SpendGoldKey", "InsufficientGoldKey",
      "InternetConnection", "LoadingPopUp", "Tutorial", "PassKeyPanel", "GoldKeyPanel", "SilverKeyPanel", "StarsPanel",
      "CurrencyPanel", "HintCorrect", "HintFalse", "HintInfo", "StartMenu/Button_Play", "StartMenu/Button_Settings",
      "SettingsMenu/Button_Tutorial", "SettingsMenu/Button_Reset", "SettingsMenu/Button_SignIn",
      "SettingsMenu/Button_Leaderboard", "SettingsMenu/Button_Achievements", "SettingsMenu/Button_RemoveAds",
      "SettingsMenu/Button_Back", "LanguageChooser", "VolumeSlider", "MainMenu/Button_Wheel", "MainMenu/Button_Shop",
      "ThreeStars/Button_Next", "ThreeStars/Button_Close", "NoStars/Button_Retry", "SpendPassTicket/Button_Confirm",
      "SpendGoldKey/Button_Confirm", "ThreeStars/PopUp_3Stars/Text_QuestionInfo", "ThreeStars/PopUp_3Stars/Image_Cook",
      "TwoStars/PopUp_2Stars/Text_QuestionInfo", "OneStars/PopUp_1Stars/Text_QuestionInfo",
      "NoStars/PopUp_NoStars/Text_QuestionInfo", "PassKeyPanel/Text_Amount", "HintInfo/Text_Hint", "AdManager",
      "GoogleAds", "WheelMenu/Button_Turn", "WheelMenu/Wheel", "PrizePopUp", "PrizePopUp/Button_Close",
      "PrizePopUp/Text_Prize", "ThreeStars/Button_AdSilverKey", "TwoStars/Button_AdSilverKey",
      "OneStars/Button_AdSilverKey", "NoStars/Button_AdSilverKey", "InsufficientPassTicket/Button_AdPassTicket",
      "Offer_SilverKey/Button_Watch", "Offer_PassTicket/Button_Watch", "Offer_Wheel/Button_Watch", "PlayService"};
  // The order must match questionData, because the index into this list also picks the cuisine's
  // dishes below.
  const char* cuisines[] = {"BASIC", "TURKISH", "JAPAN", "FRENCH", "ITALY", "GERMANY",
                            "INDIA", "CHINA", "MEXICO", "THAILAND", "LEBANON"};
  for (int c = 0; c < 11; ++c) {
    names.push_back(std::string("CategoryMenu_") + cuisines[c]);
    names.push_back(std::string("MainMenu/Category_") + cuisines[c]);
    // The records decide how many buttons are expected: ten dishes ask for Question_0 to
    // Question_9.
    const size_t questions = context.gameRecords.questionData[static_cast<size_t>(c)].questions.size();
    for (size_t n = 0; n < questions; ++n)
      names.push_back(std::string("CategoryMenu_") + cuisines[c] + "/Question_" + std::to_string(n));
  }
  for (int k = 0; k < 6; ++k) names.push_back("Option" + std::to_string(k));
  // A count of 0 means the object is missing and 2 or more that the name is ambiguous; both fail.
  // EXPECT keeps going, so one run reports every bad name.
  for (const std::string& name : names) EXPECT_EQ(scene().FindAll(name).size(), 1u) << name;

  // Names are unique among siblings.
  for (const engine::Object* o : AllObjects()) {
    // A fresh set for each parent: the same name may appear under different parents, but a second
    // insert under one parent returns false and fails.
    std::set<std::string> seen;
    for (auto& child : o->children()) EXPECT_TRUE(seen.insert(child->name()).second) << child->Path();
  }
}

TEST_F(GameScene, TheControllerIsLinkedToEveryScreen) {
  const quiz::GameManager& g = *quiz::GameManager::Instance;
  for (const engine::Object* o :
       {g.questionInfo, g.threeStars, g.twoStars, g.oneStars, g.noStars, g.spendPassTicket, g.insufficientPassTicket,
        g.spendGoldKey, g.insufficientGoldKey, g.internetConnection, g.tutorial, g.wheelPopUp, g.loadingPopUp,
        g.passKeyPanel, g.goldKeyPanel, g.silverKeyPanel, g.starsPanel, g.currencyPanel, g.startMenu, g.settingsMenu,
        g.mainMenu, g.questionMenu, g.wheelMenu, g.shopMenu, g.questionName})
    EXPECT_NE(o, nullptr);
  // The controller's field and the object it links to have different names, so a non-null check
  // alone would not show that the right pop-up is linked.
  EXPECT_EQ(g.wheelPopUp->name(), "PrizePopUp");
  EXPECT_NE(g.questionImage, nullptr);
  EXPECT_NE(g.audioMixer, nullptr);
  EXPECT_NE(g.canvasScaler, nullptr);
  // These lists run parallel, with one entry for each of the eleven cuisines, so adding a cuisine
  // changes all four counts.
  EXPECT_EQ(g.categoryMenus.size(), 11u);
  EXPECT_EQ(g.questionData.size(), 11u);
  EXPECT_EQ(g.questionSpriteData.size(), 11u);
  EXPECT_EQ(g.cookSprite.size(), 11u);
  // ASSERT stops the test here if the size is wrong, since the loop below indexes all six entries.
  ASSERT_EQ(g.optionButtons.size(), 6u);
  ASSERT_EQ(g.hintButtons.size(), 3u);
  // The order counts as well as the number: entry k must be the button named Option followed by k.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(g.optionButtons[static_cast<size_t>(k)]->object().name(), "Option" + std::to_string(k));
}

TEST_F(GameScene, EveryTextKeyIsInBothLanguageFiles) {
  std::set<std::string> keys;
  for (const engine::Object* o : AllObjects()) {
    if (auto* t = o->GetComponent<presentation::TextTranslator>()) keys.insert(t->key);
    // A rich text may have no key and is then skipped, whereas an empty key on a TextTranslator
    // above would be collected and looked up like the others.
    if (auto* t = o->GetComponent<presentation::RichTextTranslator>(); t && !t->key.empty()) keys.insert(t->key);
  }
  // The keys the game sets while it plays: each dish's name and information text.
  for (size_t c = 0; c < context.gameRecords.questionData.size(); ++c) {
    // The index c serves both questionData and questionSpriteData, so the two must list the
    // cuisines in the same order and number.
    for (const auto& q : context.gameRecords.questionData[c].questions) keys.insert(q.questionInfo);
    for (const auto& s : context.gameRecords.questionSpriteData[c].questionSprites) keys.insert(s.questionName);
  }
  // Gives PRIZE1 to PRIZE12, both ends included.
  for (int prize = 1; prize <= 12; ++prize) keys.insert("PRIZE" + std::to_string(prize));
  // Guards against an empty pass: had the gathering found next to nothing, the loop below would
  // succeed without checking much.
  EXPECT_GT(keys.size(), 60u);
  const auto en = cqtest::ShippedLanguage("en"), tr = cqtest::ShippedLanguage("tr");
  for (const std::string& key : keys) {
    EXPECT_TRUE(en.count(key)) << "missing in en: " << key;
    EXPECT_TRUE(tr.count(key)) << "missing in tr: " << key;
  }
}

TEST_F(GameScene, EveryPictureIsInTheAssets) {
  // A set, so a picture used by many objects is looked up once.
  std::set<std::string> pictures;
  for (const engine::Object* o : AllObjects())
    for (auto& c : o->components())
      if (auto* image = dynamic_cast<const engine::Image*>(c.get()); image && !image->sprite().empty())
        pictures.insert(image->sprite());
  // The cooks' pictures come from the records, so they are checked even when no Image in the
  // freshly built scene shows them.
  for (const auto& cook : context.gameRecords.cookSprite) pictures.insert(cook);
  EXPECT_GT(pictures.size(), 20u);
  // Sprite names are paths relative to the assets folder; a missing file and a folder of that name
  // both fail.
  for (const std::string& p : pictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(CQ_ASSETS_DIR) + "/" + p)) << p;
}

}  // namespace
