// The prize wheel as the game's scene has it: whatever the draw, the sector
// that comes to rest under the pointer shows the prize the wheel grants, and
// the disc's picture colours each sector by the kind of its prize, and no
// prize on the disc reads upside down wherever it rests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/text/rich_text_dropdown.h"
#include "engine/widgets/image.h"
#include "platform/platform_test_support.h"
#include "presentation/rich_text_translator.h"
#include "quiz/game_manager.h"
#include "records/starting_records.h"
#include "rewards/fortune_wheel_manager.h"
#include "rewards/wheel_sectors.h"
#include "records/record_json.h"
#include "records/save_manager.h"
#include "records/string_stream.h"
#include "support/engine_fixture.h"

namespace {

class WheelScene : public cqtest::EngineTest {
 protected:
  void SetUp() override {
    records::LoadStartingRecords(engine->resources(), engine->log(), context.gameRecords);
    context.gameRecords.gameData.isNoob = false;
    StartWith([this](engine::Scene& s) { app::BuildGameScene(s, context); });
    Frames(2);
    quiz::GameManager& game = *quiz::GameManager::Instance;
    game.startMenu->Hide();
    game.wheelMenu->Show();
    Frames(1);
  }
  static uint64_t SeedDrawing(int r) {
    for (uint64_t seed = 1;; ++seed)
      if (engine::Random(seed).Range(0, 12) == r) return seed;
  }
  // The picture an object shows: its own, or its first child's (the three hints together).
  static std::string PictureOf(const engine::Object& o) {
    if (auto* image = o.GetComponent<engine::Image>()) return image->sprite();
    return o.children().empty() ? "" : PictureOf(*o.children().front());
  }

  app::GameContext context;
};

TEST_F(WheelScene, TheSectorUnderThePointerShowsThePrizeGranted) {
  quiz::GameManager& game = *quiz::GameManager::Instance;
  auto& wheel = *game.wheelMenu->GetComponent<rewards::FortuneWheelManager>();
  const engine::Object& disc = *scene().FindAll("WheelMenu/Wheel").front();
  const engine::Object& pointer = *scene().FindAll("WheelMenu/Image_Pointer").front();
  // Twelve spins in a row, one for each draw, each from where the last one rested.
  for (int r = 0; r < 12; ++r) {
    SCOPED_TRACE(r);
    game.CloseAllPopUps();
    engine->random().Seed(SeedDrawing(r));
    wheel.TurnWheel();
    Frames(242);
    ASSERT_FALSE(wheel.spinning());
    const std::string key = wheel.prizeText->key;
    const auto sectors = scene().FindAll("WheelMenu/Wheel/Sector_" + key);
    ASSERT_EQ(sectors.size(), 1u) << key;
    // Its middle lies straight up from the disc's, towards the pointer.
    const engine::Vec3 centre = disc.WorldPosition(), at = sectors[0]->WorldPosition();
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_GT(at.y, centre.y);
    EXPECT_NEAR(pointer.WorldPosition().x, centre.x, 0.5f);
    // Its picture is the one the prize pop-up shows.
    std::string shown;
    for (engine::Object* picture : wheel.prizeImages)
      if (picture->activeSelf()) shown = PictureOf(*picture);
    EXPECT_EQ(PictureOf(*sectors[0]->Find("Prize")), shown);
    EXPECT_TRUE(game.wheelPopUp->activeInHierarchy());
    // Wherever the disc rests, every prize on it reads upright on the screen (turned a quarter turn at most).
    for (const auto& slot : disc.children()) {
      const float turned = std::remainder(slot->Find("Text_Amount")->WorldRotationZ(), 360.0f);
      EXPECT_LE(std::abs(turned), 90.5f) << slot->name() << " reads upside down";
    }
  }
}

// The turn was paid for with an advert: when the scene loads again mid-spin (a language switch from the
// settings, the wheel's screen left with its spin frozen; a reset), the drawn prize is paid once, and saved
// before the next scene loads the files, whatever the reload brings back.
TEST_F(WheelScene, APrizeDrawnBeforeTheSceneLoadsAgainIsPaidOnceAndSaved) {
  struct Case {
    const char* name;
    int draw;  // its prize: the row of kWheelSectors whose drawn angle is 30 * (draw + 1)
    std::function<void(quiz::GameManager&)> reload;
  };
  const Case cases[] = {
      {"the language switched", 10,
       [this](quiz::GameManager& game) {
         game.wheelMenu->Hide();
         game.settingsMenu->Show();
         Frames(1);
         auto* chooser = scene().FindAll("SettingsMenu/LanguageChooser").front()->GetComponent<engine::RichTextDropdown>();
         ASSERT_TRUE(chooser->ChooseOption(1));
       }},
      {"a reset", 2, [](quiz::GameManager&) { records::SaveManager::Instance->LoadReset(); }},
  };
  const std::string saved = dir.path() + "/game_data/game_saves/gamedata.txt";
  const std::string resetCopy = dir.path() + "/reset_data/game_saves/gamedata.txt";
  auto stored = [](const std::string& path) {
    records::GameData g;
    const auto text = records::DecodeStringStream(engine::FileSystem().ReadAll(path).value_or(""), nullptr);
    EXPECT_TRUE(text && records::ApplyJson(*text, g, nullptr)) << path;
    return g;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quiz::GameManager& game = *quiz::GameManager::Instance;
    game.startMenu->Hide();
    game.mainMenu->Hide();
    game.wheelMenu->Show();
    Frames(1);
    auto& wheel = *game.wheelMenu->GetComponent<rewards::FortuneWheelManager>();
    engine->random().Seed(SeedDrawing(c.draw));
    wheel.TurnWheel();
    Frames(60);  // a second of the four
    ASSERT_TRUE(wheel.spinning());
    // What the player holds when the next scene starts, but for the prize: the records as they are, or the
    // reset copy.
    records::GameData want = std::string(c.name) == "a reset" ? stored(resetCopy) : context.gameRecords.gameData;
    const rewards::WheelSector& prize = rewards::kWheelSectors[static_cast<size_t>(c.draw)];
    const bool every = prize.currency == rewards::kEveryHint;
    want.goldKey += prize.currency == rewards::kGoldKey ? prize.amount : 0;
    want.currentSilverKey += prize.currency == rewards::kSilverKey ? prize.amount : 0;
    want.passTicket += prize.currency == rewards::kPassTicket ? prize.amount : 0;
    want.hintCorrect += prize.currency == rewards::kHintCorrect || every ? prize.amount : 0;
    want.hintFalse += prize.currency == rewards::kHintFalse || every ? prize.amount : 0;
    want.hintInfo += prize.currency == rewards::kHintInfo || every ? prize.amount : 0;
    // An object of this scene only: gone once the scene has loaded again (a new controller may take the old
    // one's address).
    scene().CreateObject("OfTheSceneBefore");
    c.reload(game);
    Frames(300);  // the scene loaded again, and longer than a spin
    ASSERT_TRUE(scene().FindAll("OfTheSceneBefore").empty()) << "the scene was loaded again";
    const records::GameData& now = context.gameRecords.gameData;
    EXPECT_EQ(now.goldKey, want.goldKey);
    EXPECT_EQ(now.currentSilverKey, want.currentSilverKey);
    EXPECT_EQ(now.passTicket, want.passTicket);
    EXPECT_EQ(now.hintCorrect, want.hintCorrect);
    EXPECT_EQ(now.hintFalse, want.hintFalse);
    EXPECT_EQ(now.hintInfo, want.hintInfo);
    EXPECT_TRUE(stored(saved) == now) << "the save holds the prize";
  }
}

TEST(WheelPicture, EachSectorIsColouredByTheKindOfItsPrize) {
  const cqplatformtest::Picture disc(std::string(CQ_ASSETS_DIR) + "/UI/wheel.png");
  ASSERT_TRUE(disc.ok());
  // Silver keys, the gold key, a pass ticket, correct, wrong and information hints, each hint.
  const int kColours[rewards::kCurrencyCount] = {0xA8D5E2, 0xD7BDE2, 0xF4A6A0, 0xB8D8BA, 0xF6C89F, 0xF7D794, 0xFFFBF4};
  const float c = static_cast<float>(disc.width()) / 2;
  for (const rewards::WheelSector& sector : rewards::kWheelSectors) {
    SCOPED_TRACE(sector.prizeKey);
    // The sector that comes under the pointer at this rest: turned back by it, anticlockwise from the top.
    const float rad = static_cast<float>(-sector.restAngle) * 3.14159265f / 180;
    for (float offset : {-9.0f, 0.0f, 9.0f}) {
      const float a = rad + offset * 3.14159265f / 180;
      const cqplatformtest::Rgba px =
          disc.At(static_cast<int>(c - std::sin(a) * c * 0.6f), static_cast<int>(c - std::cos(a) * c * 0.6f));
      const int want = kColours[sector.currency];
      EXPECT_TRUE(cqplatformtest::Close(px, want >> 16 & 255, want >> 8 & 255, want & 255)) << px;
    }
  }
}

}  // namespace
