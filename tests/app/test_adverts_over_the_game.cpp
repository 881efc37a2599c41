// A full-screen advert is another screen over the game, as on a phone: the
// game is paused under it (its time stands, the wheel waits), the back key is
// the advert's, and the game resumes, with the SDK's events of meanwhile, once
// it has closed. Played through the scripted driver on the stand-in SDK, and
// in a long random session with network drops and advert failures.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iostream>
#include <random>
#include <set>

#include "app/game.h"
#include "engine/ads/ads_sdk.h"
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "platform/stand_in_ads.h"
#include "quiz/game_manager.h"
#include "records/record_json.h"
#include "records/string_stream.h"
#include "rewards/ad_manager.h"
#include "rewards/fortune_wheel_manager.h"
#include "support/engine_fixture.h"
#include "support/game_here.h"
#include "support/run_game.h"
#include "support/shipped_language.h"

namespace {

// From the start screen into the game, with no interstitial between a question and its result.
constexpr const char* kIntoTheGame =
    "adverts no-fill interstitial\nframes 80\ntap Tutorial/Button_Skip\ntap Button_Play\n";

class AdvertsOverTheGame : public ::testing::Test {
 protected:
  cqtest::GameRun Run(const std::string& script, const std::string& config = "", const std::string& screen = "",
                      const std::string& language = "") {
    const std::string folder = dir.path() + "/game" + std::to_string(runs++);
    std::vector<std::string> args = {"--headless", "--data-dir", folder, "--seed", "11", "--script", "-"};
    if (!screen.empty()) args.insert(args.end(), {"--screen", screen});
    if (!language.empty()) args.insert(args.end(), {"--system-language", language});
    if (!config.empty()) {
      std::ofstream(dir.path() + "/config.json") << config;
      args.insert(args.end(), {"--config", dir.path() + "/config.json"});
    }
    return cqtest::RunGame(args, kIntoTheGame + script + "quit\n");
  }
  // Plays the script: every tap lands and every check holds.
  void Plays(const std::string& script, const std::string& config = "", const std::string& screen = "") {
    const auto run = Run(script, config, screen);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
  }
  cqtest::TempDir dir;
  int runs = 0;  // each run on a data folder of its own
};

TEST_F(AdvertsOverTheGame, TheBackKeyClosesTheAdvertAndPaysOnlyAfterItsCountdown) {
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      // In the shop: the first back closes the advert unpaid and the game stays in the shop; the next
      // ones walk the game back, never out of it.
      {"in the shop",
       "tap MainMenu/Button_Shop\nframes 40\nexpect-text SilverKeyPanel/Text_Amount 5/10\n"
       "tap Offer_SilverKey/Button_Watch\nexpect AdOverlay active\nframes 60\nback\nframes 1\n"
       "expect AdOverlay inactive\nframes 1\nexpect ShopMenu active\nexpect LoadingPopUp inactive\n"
       "expect-text SilverKeyPanel/Text_Amount 5/10\nframes 40\n"
       "tap Offer_SilverKey/Button_Watch\nseconds 5.1\nback\nframes 2\nexpect ShopMenu active\n"
       // The key flies from the offer to its counter, which counts it as it lands.
       "expect LoadingPopUp inactive\nexpect-text SilverKeyPanel/Text_Amount 5/10\nframes 60\n"
       "expect-text SilverKeyPanel/Text_Amount 6/10\n"
       "back\nframes 1\nexpect MainMenu active\nback\nframes 1\nexpect StartMenu active\n"},
      // Over a result pop-up: the advert goes, the result stays.
      {"over a result",
       "tap Category_BASIC\ntap CategoryMenu_BASIC/Question_0\nframes 40\n"
       "tap Option1\ntap Option2\ntap Option4\nframes 2\nexpect ThreeStars active\n"
       "tap ThreeStars/Button_AdSilverKey\nexpect AdOverlay active\nframes 30\nback\nframes 2\n"
       "expect AdOverlay inactive\nexpect ThreeStars active\nexpect QuestionMenu active\n"
       "expect LoadingPopUp inactive\nframes 120\nexpect-text SilverKeyPanel/Text_Amount 7/10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plays(c.script);
  }
}

// The wheel's turn is paid at the end of the countdown, but the game is paused under the advert: the wheel
// turns in sight once the advert has closed, however long the player waits before closing it.
TEST_F(AdvertsOverTheGame, TheWheelTurnsInSightAfterTheAdvertCloses) {
  Plays(
      "tap MainMenu/Button_Wheel\nframes 40\ntap WheelMenu/Button_Turn\nexpect AdOverlay active\n"
      "seconds 12\nexpect PrizePopUp inactive\ntap AdOverlay/Button_Close\nframes 2\n"
      "expect WheelMenu/Button_Turn not-interactable\nexpect PrizePopUp inactive\nseconds 4.2\n"
      "expect PrizePopUp active\n");
}

// The connection dropping and coming back, twice, while a rewarded advert shows: it stays on screen, pays
// once watched, and its close takes the loading pop-up down.
TEST_F(AdvertsOverTheGame, AnAdvertOnScreenOutlivesConnectionDropsAndPays) {
  Plays(
      "tap MainMenu/Button_Shop\nframes 40\ntap Offer_SilverKey/Button_Watch\nexpect AdOverlay active\n"
      "network off\nframes 5\nnetwork on\nframes 5\nnetwork off\nframes 5\nnetwork on\nframes 5\n"
      "expect AdOverlay active\nseconds 5\ntap AdOverlay/Button_Close\nframes 2\n"
      "expect AdOverlay inactive\nexpect LoadingPopUp inactive\nexpect ShopMenu active\nframes 60\n"
      "expect-text SilverKeyPanel/Text_Amount 6/10\n");
}

// An advert of no seconds (allowed by the stand-in's settings) has nothing to wait for: it pays.
TEST_F(AdvertsOverTheGame, ARewardedAdvertOfNoSecondsPays) {
  Plays(
      "tap MainMenu/Button_Shop\nframes 40\ntap Offer_SilverKey/Button_Watch\nframes 2\n"
      "expect-text AdOverlay/Text_Countdown Reward earned: you may close it\ntap AdOverlay/Button_Close\n"
      "frames 2\nexpect LoadingPopUp inactive\nframes 60\nexpect-text SilverKeyPanel/Text_Amount 6/10\n",
      R"({"adverts": {"standIn": {"advertSeconds": 0}}})");
}

// The test advert speaks the player's language: every text on it, the banner's too, is its language file's.
TEST_F(AdvertsOverTheGame, TheTestAdvertSpeaksThePlayersLanguage) {
  for (const char* language : {"en", "tr"}) {
    SCOPED_TRACE(language);
    const presentation::TranslationTable text = cqtest::ShippedLanguage(language);
    const auto said = [&](const std::string& key, const std::string& value = "") {
      EXPECT_TRUE(text.contains(key)) << key;
      std::string t = text.contains(key) ? text.at(key) : key;
      if (const size_t at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, value);
      return t;
    };
    std::string banner = said("TEST_AD_BANNER", "320");
    banner.replace(banner.find("{1}"), 3, "50");
    const auto run = Run(
        "network off\nframes 5\nnetwork on\nframes 40\n"
        "expect-text AdBanner/Badge/Text " + said("TEST_AD_BANNER_BADGE") + "\n"
        "tap MainMenu/Button_Shop\nframes 40\ntap Offer_SilverKey/Button_Watch\nexpect AdOverlay active\n"
        "expect-text AdOverlay/Badge/Text " + said("TEST_AD_BADGE") + "\n"
        "expect-text AdOverlay/Text_Title " + said("TEST_AD_REWARDED") + "\n"
        "expect-text AdOverlay/Text_Countdown " + said("TEST_AD_REWARD_IN", "5") + "\n"
        "expect-text AdOverlay/Button_Close/Text " + said("TEST_AD_CLOSE") + "\n"
        "seconds 5\nexpect-text AdOverlay/Text_Countdown " + said("TEST_AD_REWARD_EARNED") + "\ntree\n",
        "", "", language);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("line "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Adverts/AdBanner/Text active [Label] \"" + banner + "\""), std::string::npos) << run.out;
  }
  // The English and Turkish texts differ: none is left untranslated.
  const presentation::TranslationTable en = cqtest::ShippedLanguage("en"), tr = cqtest::ShippedLanguage("tr");
  int keys = 0;
  for (const auto& [key, english] : en)
    if (key.starts_with("TEST_AD_") && key != "TEST_AD_BANNER_BADGE") {
      ++keys;
      EXPECT_NE(tr.contains(key) ? tr.at(key) : english, english) << key;
    }
  EXPECT_GT(keys, 0);
}

// A banner shown at the top (or bottom) of the screen leaves the interface its strip: the currency bar
// under a top banner, and the back button over a bottom one, take their taps, in every window shape.
TEST_F(AdvertsOverTheGame, TheInterfaceLeavesTheBannersStripFree) {
  const char* const screens[] = {"540x960", "720x1280", "960x540", "1080x2160", "600x600"};
  const std::string banner = "network off\nframes 5\nnetwork on\nframes 40\nexpect AdBanner active\n";
  for (const char* screen : screens) {
    SCOPED_TRACE(screen);
    Plays(banner + "tap CurrencyPanel\nframes 2\nexpect ShopMenu active\n", "", screen);
    Plays(banner + "tap MainMenu/Button_Shop\nframes 2\ntap ShopMenu/Button_Back\nframes 2\nexpect MainMenu active\n",
          R"({"adverts": {"bannerPosition": "bottom"}})", screen);
  }
}

// What the SDK raised for each full-screen advert, counted on its own thread.
struct Raised {
  std::atomic<int> opened{0}, rewards{0}, closed{0};
};

// The stand-in, with a count of what each of its full-screen adverts raised.
class CountingAds : public engine::ads::AdsSdk {
 public:
  explicit CountingAds(engine::ads::AdsSdk& inner) : inner_(inner) {}
  void SetRequestConfiguration(const engine::ads::RequestConfiguration& c) override {
    inner_.SetRequestConfiguration(c);
  }
  void Initialize(std::function<void()> onComplete) override { inner_.Initialize(std::move(onComplete)); }
  std::unique_ptr<engine::ads::RewardedAd> CreateRewardedAd(const std::string& unitId) override {
    auto ad = inner_.CreateRewardedAd(unitId);
    Raised& r = Count(*ad);
    ad->OnUserEarnedReward.Subscribe([&r](const void*, const engine::ads::Reward&) { ++r.rewards; });
    return ad;
  }
  std::unique_ptr<engine::ads::InterstitialAd> CreateInterstitialAd(const std::string& unitId) override {
    auto ad = inner_.CreateInterstitialAd(unitId);
    Count(*ad);
    return ad;
  }
  std::unique_ptr<engine::ads::BannerView> CreateBannerView(const std::string& unitId, engine::ads::AdSize size,
                                                            engine::ads::AdPosition position) override {
    return inner_.CreateBannerView(unitId, size, position);
  }
  // The game's frame reaches the SDK through what it was given, this wrapper.
  void Tick(float dt) override { inner_.Tick(dt); }
  double SecondsToNextEvent() const override { return inner_.SecondsToNextEvent(); }
  bool coversGame() const override { return inner_.coversGame(); }
  void Back() override { inner_.Back(); }

  std::vector<std::unique_ptr<Raised>> rewarded, interstitials;

 private:
  Raised& Count(engine::ads::FullScreenAd& ad) {
    const bool isRewarded = dynamic_cast<engine::ads::RewardedAd*>(&ad) != nullptr;
    auto& list = isRewarded ? rewarded : interstitials;
    Raised& r = *list.emplace_back(std::make_unique<Raised>());
    ad.OnAdOpening.Subscribe([&r](const void*, const engine::ads::AdArgs&) { ++r.opened; });
    ad.OnAdClosed.Subscribe([&r](const void*, const engine::ads::AdArgs&) { ++r.closed; });
    return r;
  }
  engine::ads::AdsSdk& inner_;
};

std::vector<engine::Button*> TappableButtons(engine::Scene& scene) {
  std::vector<engine::Button*> found;
  std::vector<engine::Object*> stack;
  for (auto& root : scene.roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    engine::Object* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (auto* b = o->GetComponent<engine::Button>(); b && b->interactable && b->isActiveAndEnabled())
      found.push_back(b);
    for (auto& child : o->children()) stack.push_back(child.get());
  }
  return found;
}

bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }

const char* const kTowardsAdverts[] = {"Button_Play",  "Button_Shop", "Button_Wheel", "Button_Watch", "AdSilverKey",
                                       "Button_Turn",  "Category_",   "Question_",    "Option",       "Button_Retry",
                                       "AdOverlay/Button_Close", "Button_Skip", "Button_Confirm"};

using cqtest::GameHere;

// Hears the application's events as every component of the game does, in their order.
class Heard : public engine::ComponentOf<Heard> {
 public:
  static constexpr const char* kTypeName = "Heard";
  std::vector<std::string> events;
  void OnApplicationFocus(bool hasFocus) override { events.push_back(hasFocus ? "focus" : "focus lost"); }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "paused" : "resumed"); }
};

// Under an advert the game is paused as on a phone: it hears the focus loss and the pause (its records are
// saved then), its time stands and none of its components runs; it hears the resume when the advert closes.
TEST(AdvertsPauseTheGame, TheGameHearsThePauseAndItsTimeStandsUnderAnAdvert) {
  GameHere here(5);
  ASSERT_EQ(here.game.Start(), 0);
  engine::Engine& engine = here.game.engine();
  here.IntoTheShop();
  const std::string saved = here.dir.path() + "/game/game_data/game_saves/gamedata.txt";
  auto savedHints = [&] {
    const auto text = records::DecodeStringStream(engine.files().ReadAll(saved).value_or(""), nullptr);
    records::GameData stored;
    return text && records::ApplyJson(*text, stored, nullptr) ? stored.hintCorrect : -1;
  };
  Heard& heard = engine.scene().CreateObject("Heard").AddComponent<Heard>();
  here.Tap("Offer_SilverKey/Button_Watch");
  ASSERT_TRUE(here.game.standInAds()->coversGame());
  // A change no frame's end has seen: only the focus loss and the pause under the advert can save it.
  quiz::GameManager::Instance->gameData->hintCorrect = 42;
  ASSERT_NE(savedHints(), 42);
  const float time = engine.time().time;
  here.Frames(1);
  EXPECT_EQ(savedHints(), 42) << "saved at the focus loss and the pause";
  EXPECT_EQ(heard.events, (std::vector<std::string>{"focus lost", "paused"})) << "the advert's opening sends both";
  here.Frames(120);
  EXPECT_EQ(engine.time().time, time) << "game time stands under the advert";
  EXPECT_EQ(heard.events.size(), 2u) << "nothing more while it shows";
  here.game.standInAds()->Back();
  here.Frames(2);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"focus lost", "paused", "resumed", "focus"}))
      << "its close gives both back";
  EXPECT_GT(engine.time().time, time);
  EXPECT_FALSE(quiz::GameManager::Instance->loadingPopUp->activeInHierarchy());
}

// Nothing of the game shows through an advert: the keys of the reward before, still flying when the next advert
// opens, are copies the game placed after the advert's screen was made, and they lie under it all the same. The
// advert looks the same with them as without them.
TEST(AdvertsPauseTheGame, KeysStillFlyingLieUnderTheNextAdvert) {
  GameHere here(5);
  ASSERT_EQ(here.game.Start(), 0);
  engine::Engine& engine = here.game.engine();
  here.IntoTheShop();
  here.Tap("Offer_SilverKey/Button_Watch");
  here.Frames(70);  // the advert of one second has paid
  here.game.standInAds()->Back();
  here.Frames(20);  // its keys fly; the next advert has loaded
  std::vector<engine::Object*> flying;
  for (auto& root : engine.scene().roots())
    if (root->name() == "SilverKeyFlight(Clone)" && root->activeInHierarchy()) flying.push_back(root.get());
  ASSERT_FALSE(flying.empty()) << "the reward's keys are in the air";
  here.Tap("Offer_SilverKey/Button_Watch");
  ASSERT_TRUE(here.game.standInAds()->coversGame());
  ASSERT_TRUE(flying.front()->activeInHierarchy()) << "still in the air under the advert";

  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string with = here.dir.path() + "/with.png", without = here.dir.path() + "/without.png";
  ASSERT_TRUE(here.game.Screenshot(with));
  for (engine::Object* copy : flying) copy->SetActive(false);
  ASSERT_TRUE(here.game.Screenshot(without));
  EXPECT_TRUE(bytes(with) == bytes(without)) << "the flying keys show over the advert";
}

// Several thousand random steps of a player (taps on whatever can be tapped, the back key, waiting) with
// the connection dropping often and adverts failing to load or show. After every frame: no currency is
// below zero; the game has granted no more advert rewards (reward flights and wheel turns) than the SDK paid for
// adverts watched to their end, at most one an advert; and no pop-up stays up with nothing to close it (the
// loading pop-up without an advert on screen, the connection pop-up with the network there). At the end
// every shown advert's close has been raised once.
TEST(AdvertsRandomSession, TheEconomyStaysSoundThroughDropsAndFailures) {
  GameHere here(23);
  app::Game& game = here.game;
  ASSERT_EQ(game.Start(), 0);
  platform::StandInAds& standIn = *game.standInAds();
  CountingAds counting(standIn);
  engine::Engine& engine = game.engine();
  engine.SetAds(&counting);  // before the first frame, where the adverts are first made

  std::mt19937 random(20261224);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  std::set<const engine::Object*> burstsSeen;
  int grants = 0, spins = 0, drops = 0, failures = 0, frames = 0;
  bool wasSpinning = false;
  int loadingAlone = 0, noticeAlone = 0;
  std::string failure;

  auto check = [&](int step) {
    const quiz::GameManager* gm = quiz::GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    const records::GameData& p = *gm->gameData;
    for (int v : {p.currentStars, p.currentSilverKey, p.goldKey, p.passTicket, p.hintCorrect, p.hintFalse, p.hintInfo})
      ASSERT_GE(v, 0) << "step " << step;
    // Grants: a reward flight that was not there before, or a wheel turn that starts.
    std::set<const engine::Object*> bursts;
    for (auto& root : engine.scene().roots())
      if (root->name() == "SilverKeyFlight(Clone)" || root->name() == "PassTicketFlight(Clone)") bursts.insert(root.get());
    for (const engine::Object* b : bursts) grants += burstsSeen.count(b) ? 0 : 1;
    burstsSeen = bursts;
    const rewards::AdManager* ads = rewards::AdManager::Instance;
    const bool spinning = ads && ads->wheelManager && ads->wheelManager->spinning();
    if (spinning && !wasSpinning) ++grants, ++spins;
    wasSpinning = spinning;
    int paid = 0;
    for (const auto& r : counting.rewarded) {
      ASSERT_LE(r->rewards.load(), r->opened.load()) << "step " << step << ": a reward for an advert not shown";
      ASSERT_LE(r->opened.load(), 1) << "step " << step;
      paid += r->rewards;
    }
    ASSERT_LE(grants, paid) << "step " << step << ": more rewards granted than adverts paid for";
    // Nothing left up with nothing under it to close it.
    loadingAlone = Shown(gm->loadingPopUp) && !standIn.coversGame() ? loadingAlone + 1 : 0;
    noticeAlone = Shown(gm->internetConnection) && engine.network().reachable() ? noticeAlone + 1 : 0;
    ASSERT_LT(loadingAlone, 120) << "step " << step << ": the loading pop-up stays up with no advert on screen";
    ASSERT_LT(noticeAlone, 120) << "step " << step << ": the connection pop-up stays up with the network there";
  };
  auto play = [&](int n, int step) {
    for (int i = 0; i < n; ++i) {
      game.AdvanceFrame();
      ++frames;
      check(step);
      if (::testing::Test::HasFatalFailure()) return;
    }
  };

  const int kSteps = 6000;
  for (int step = 0; step < kSteps && !::testing::Test::HasFatalFailure(); ++step) {
    const int what = static_cast<int>(random() % 100);
    // The connection drops often and comes back after a few steps.
    const bool online = engine.network().reachable();
    if (online ? chance(5) : chance(30)) {
      engine.network().Force(!online);
      drops += online ? 1 : 0;
    }
    if (standIn.coversGame() && what >= 14) {
      // Watching an advert: mostly waiting, now and then the back key (below) or its close button.
      if (chance(80)) {
        play(1 + static_cast<int>(random() % 90), step);
        continue;
      }
      engine.QueueTapOn(*engine.scene().FindAll("AdOverlay/Button_Close").front());
    } else if (what < 3) {
      standIn.FailNextLoad();
      ++failures;
    } else if (what < 6) {
      standIn.FailNextShow();
      ++failures;
    } else if (what < 14) {
      engine.input().PressKey(engine::Key::Escape);
    } else if (what < 30) {
      play(1 + static_cast<int>(random() % 120), step);
      continue;
    } else {
      // Half the taps go where a player after rewards goes: into the game, the offers, the wheel.
      auto buttons = TappableButtons(engine.scene());
      if (chance(50)) {
        std::vector<engine::Button*> towardsAdverts;
        for (engine::Button* b : buttons)
          for (const char* part : kTowardsAdverts)
            if (b->object().Path().find(part) != std::string::npos) {
              towardsAdverts.push_back(b);
              break;
            }
        if (!towardsAdverts.empty()) buttons.swap(towardsAdverts);
      }
      if (!buttons.empty()) engine.QueueTapOn(buttons[random() % buttons.size()]->object());
    }
    play(1, step);
  }
  // The end: the network back, any advert on screen closed, time to settle.
  engine.network().Force(true);
  standIn.Back();
  play(240, kSteps);

  int opened = 0, paid = 0;
  for (auto* list : {&counting.rewarded, &counting.interstitials})
    for (const auto& r : *list) {
      EXPECT_EQ(r->closed.load(), r->opened.load()) << "every shown advert's close, once";
      opened += r->opened;
      paid += r->rewards;
    }
  EXPECT_GT(paid, 0) << "the session watched adverts to their end";
  EXPECT_FALSE(Shown(quiz::GameManager::Instance->loadingPopUp));
  std::cout << "random session: " << kSteps << " steps, " << frames << " frames, " << drops << " network drops, "
            << failures << " advert failures asked, " << opened << " adverts shown, " << paid << " rewards paid, "
            << grants << " granted (" << spins << " wheel turns)\n";
}

}  // namespace
