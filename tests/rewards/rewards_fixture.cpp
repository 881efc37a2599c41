/*
 * Wires the adverts and the prize wheel into the quiz's test scene and drives them by hand. The
 * constructor only hands over the SDK and stores two hooks, addManagers and addToScene. The second
 * looks up the AdManager that the first creates, so it must run after it. Both hooks point their
 * components at the same player record, records.gameData. The remaining methods press offers,
 * raise SDK events or switch the network, running frames in between so the game can react.
 */
#include "rewards/rewards_fixture.h"

#include "engine/random.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "presentation/rich_text_translator.h"

namespace cqtest {
namespace {

// Filled by position at the calls: {true, true, false, false} is an after-question offer that pays
// a silver key.
struct OfferFlags {
  bool afterQuestion, silverKey, passTicket, wheel;
};

engine::Button& AddOffer(engine::Object& parent, const char* name, OfferFlags f) {
  engine::Object& o = parent.AddChild(name);
  auto& button = o.AddComponent<engine::Button>();
  auto& flags = o.AddComponent<rewards::AdButton>();
  flags.rewardedAdButton = true;
  flags.afterQuestionPopUpButton = f.afterQuestion;
  flags.silverKeyAd = f.silverKey;
  flags.passKeyAd = f.passTicket;
  flags.wheelAd = f.wheel;
  // The listener keeps a reference to the AdButton on this same object, so the button must not be
  // pressed after that component is gone.
  button.onClick.AddListener([&flags] { flags.Watch(); });
  return button;
}

// Kept inactive, so that only copies made from it can appear in play.
engine::Object& Template(engine::Object& parent, const std::string& name) {
  engine::Object& o = parent.AddChild(name);
  o.SetActive(false);
  return o;
}

}  // namespace

RewardsTest::RewardsTest() {
  engine->SetAds(&sdk);
  addManagers = [this](engine::Scene& s) {
    s.CreateObject("GoogleAds").AddComponent<rewards::GoogleAds>().gameData = &records.gameData;
    engine::Object& o = s.CreateObject("AdManager");
    o.SetCanvasScale(1);
    auto& manager = o.AddComponent<rewards::AdManager>();
    manager.gameData = &records.gameData;
    manager.quizLink = &links;
  };
  addToScene = [this](engine::Scene& s, quiz::GameManager& gm) {
    auto& manager = *s.FindAll("AdManager").front()->GetComponent<rewards::AdManager>();
    engine::Object& canvas = *s.FindAll("Canvas").front();
    manager.silverKeyEffect = &Template(canvas, "SilverKeyBurst");
    manager.passTicketEffect = &Template(canvas, "PassTicketBurst");
    for (engine::Object* result : {gm.threeStars, gm.twoStars, gm.oneStars, gm.noStars})
      AddOffer(*result, "Button_AdSilverKey", {true, true, false, false});
    AddOffer(*gm.insufficientPassTicket, "Button_AdPassTicket", {false, false, true, false});
    AddOffer(*gm.shopMenu, "Offer_SilverKey", {false, true, false, false});
    AddOffer(*gm.shopMenu, "Offer_PassTicket", {false, false, true, false});
    AddOffer(*gm.settingsMenu, "Offer_Both", {false, true, true, false});
    AddOffer(*gm.settingsMenu, "Offer_Nothing", {false, false, false, false});
    removeAds = &gm.settingsMenu->AddChild("Button_RemoveAds").AddComponent<engine::Button>();
    manager.removeAdButtons.push_back(removeAds);

    // The wheel screen.
    auto& w = gm.wheelMenu->AddComponent<rewards::FortuneWheelManager>();
    w.gameData = &records.gameData;
    wheelManager = &w;
    disc = &gm.wheelMenu->AddChild("Wheel");
    w.circle = disc;
    w.TurnButton = &AddOffer(*gm.wheelMenu, "Button_Turn", {false, false, false, true});
    // The manager and the wheel share this one button, so both act on the same object.
    manager.rewardedButton = w.TurnButton;
    for (const char* name : {"Count_Correct", "Count_False", "Count_Info"})
      w.hintPanelText.push_back(&gm.wheelMenu->AddChild(name).AddComponent<engine::RichTextLabel>());
    for (const char* name : {"Burst_SilverKeys", "Burst_GoldKey", "Burst_PassTicket"})
      w.effects.push_back(&Template(*gm.wheelMenu, name));
    engine::Object& text = gm.wheelPopUp->AddChild("Text_Prize");
    text.AddComponent<engine::RichTextLabel>();
    w.prizeText = &text.AddComponent<presentation::RichTextTranslator>();
    w.prizeText->willUpdate = true;
    for (int c = 0; c < 7; ++c) {
      engine::Object& picture = gm.wheelPopUp->AddChild("Prize_" + std::to_string(c));
      picture.SetActive(false);
      w.prizeImages.push_back(&picture);
    }
    w.prizePopUp = gm.wheelPopUp;
  };
}

void RewardsTest::StartRewards(int frames) { Start(frames); }

engine::Button& RewardsTest::Offer(const std::string& path) {
  return *scene().FindAll(path).front()->GetComponent<engine::Button>();
}

void RewardsTest::LoadRewarded() {
  sdk.rewarded->FinishLoad();
  Frames(1);
}

// Needs a live sdk.rewarded. The reward is raised before the close, with a frame after each, so
// the game handles them in that order and never in one drain.
void RewardsTest::WatchThrough(const std::string& offerPath) {
  Offer(offerPath).Press();
  sdk.rewarded->Earn();
  Frames(1);
  sdk.rewarded->Close();
  Frames(1);
}

void RewardsTest::NetworkReturns() {
  // The frame between the two switches lets the game see the network down; without it, no frame
  // would run in that state.
  engine->network().Force(false);
  Frames(1);
  engine->network().Force(true);
  Frames(1);
}

int RewardsTest::CopiesOf(const std::string& templateName) const {
  int n = 0;
  // Looks at the scene's roots only, and skips copies already marked for destruction but still
  // listed.
  for (const auto& root : engine->scene().roots())
    if (root->name() == templateName + "(Clone)" && !root->destroyPending()) ++n;
  return n;
}

// Tries seeds from 1 upwards, each on a fresh generator, so the result fits only the first draw
// after seeding. An r outside 0 to 11 would loop forever.
uint64_t RewardsTest::SeedDrawing(int r) {
  for (uint64_t seed = 1;; ++seed)
    if (engine::Random(seed).Range(0, 12) == r) return seed;
}

}  // namespace cqtest
