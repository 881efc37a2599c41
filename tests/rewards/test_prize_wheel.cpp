// The prize wheel: each of the twelve draws, where the disc starts, turns and
// rests, what it grants and shows, a second spin from the last rest, a frame
// longer than the whole spin, a turn during a spin, the counters, the turn
// button, and a hidden screen that freezes the spin (and pays its prize).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/rich_text_label.h"
#include "engine/widgets/button.h"
#include "presentation/rich_text_translator.h"
#include "rewards/rewards_fixture.h"

namespace {

class PrizeWheel : public cqtest::RewardsTest {
 protected:
  void SetUp() override {
    StartRewards();
    game().mainMenu->Hide();
    game().wheelMenu->Show();
    Frames(1);
    TakeSounds();
  }
  // Starts a spin whose draw is entry r of the sector angles (30 * (r + 1) degrees).
  void Turn(int r) {
    engine->random().Seed(SeedDrawing(r));
    wheel().TurnWheel();
  }
  void SpinOut() { Frames(242); }  // four seconds of 1/60 s frames, and a little more
  float Disc() const { return disc->localEulerAngles.z; }
  std::string PrizeKey() const { return wheelManager->prizeText->key; }
  int ShownPicture() const {
    int shown = -1;
    for (int c = 0; c < 7; ++c)
      if (wheelManager->prizeImages[static_cast<size_t>(c)]->activeSelf()) shown = shown == -1 ? c : 99;
    return shown;
  }
};

TEST_F(PrizeWheel, EachDrawRestsOnItsSectorAndGrantsItsPrize) {
  struct Case {
    int draw;  // index of the drawn angle
    int rest;  // the disc at rest, degrees
    const char* key;
    int silver, gold, ticket, correct, wrong, info;
    int picture;
    const char* burst;  // "" for none
  };
  const Case cases[] = {
      {0, -30, "PRIZE12", 0, 0, 0, 0, 1, 0, 4, ""},
      {1, -60, "PRIZE11", 2, 0, 0, 0, 0, 0, 0, "Burst_SilverKeys"},
      {2, -90, "PRIZE10", 0, 0, 0, 1, 1, 1, 6, ""},
      {3, -120, "PRIZE9", 0, 0, 0, 0, 0, 2, 5, ""},
      {4, -150, "PRIZE8", 0, 0, 0, 0, 2, 0, 4, ""},
      {5, -180, "PRIZE7", 0, 0, 1, 0, 0, 0, 2, "Burst_PassTicket"},
      {6, -210, "PRIZE6", 0, 0, 0, 2, 0, 0, 3, ""},
      {7, -240, "PRIZE5", 0, 0, 0, 2, 2, 2, 6, ""},
      {8, -270, "PRIZE4", 3, 0, 0, 0, 0, 0, 0, "Burst_SilverKeys"},
      {9, -300, "PRIZE3", 0, 0, 0, 1, 0, 0, 3, ""},
      {10, -330, "PRIZE2", 0, 1, 0, 0, 0, 0, 1, "Burst_GoldKey"},
      {11, 0, "PRIZE1", 1, 0, 0, 0, 0, 0, 0, "Burst_SilverKeys"},
  };
  float rest = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    game().CloseAllPopUps();
    player().currentSilverKey = 0;  // no gold key made from them during the spin
    const records::GameData before = player();
    const int bursts[3] = {CopiesOf("Burst_SilverKeys"), CopiesOf("Burst_GoldKey"), CopiesOf("Burst_PassTicket")};
    Turn(c.draw);
    Frames(1);
    EXPECT_NEAR(Disc(), rest, 0.05f) << "a spin starts where the last one rested";
    SpinOut();
    const float drawn = 30.0f * static_cast<float>(c.draw + 1);
    EXPECT_FLOAT_EQ(Disc(), -(drawn + 1800)) << "five turns and the drawn angle, clockwise";
    EXPECT_EQ(std::fmod(Disc(), 360.0f), static_cast<float>(c.rest));
    EXPECT_EQ(PrizeKey(), c.key);
    EXPECT_TRUE(game().wheelPopUp->activeSelf());
    EXPECT_EQ(ShownPicture(), c.picture);
    EXPECT_EQ(player().currentSilverKey - before.currentSilverKey, c.silver);
    EXPECT_EQ(player().goldKey - before.goldKey, c.gold);
    EXPECT_EQ(player().passTicket - before.passTicket, c.ticket);
    EXPECT_EQ(player().hintCorrect - before.hintCorrect, c.correct);
    EXPECT_EQ(player().hintFalse - before.hintFalse, c.wrong);
    EXPECT_EQ(player().hintInfo - before.hintInfo, c.info);
    const char* names[3] = {"Burst_SilverKeys", "Burst_GoldKey", "Burst_PassTicket"};
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(CopiesOf(names[b]) - bursts[b], std::string(c.burst) == names[b] ? 1 : 0) << names[b];
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"PrizeWheel", "SoftBlip"}));
    rest = static_cast<float>(c.rest);
  }
}

TEST_F(PrizeWheel, AFirstSpinOf120TurnsFromNoughtToMinus1920EasedAndRestsAtMinus120) {
  Turn(3);
  std::vector<float> angles;
  for (int f = 0; f < 242; ++f) {
    Frames(1);
    angles.push_back(Disc());
  }
  // Eased by 6t^5 - 15t^4 + 10t^3: slow at both ends, half way at half time.
  EXPECT_NEAR(angles[0], 0, 0.01f);
  EXPECT_NEAR(angles[119], -960, 1.0f);  // two seconds in
  EXPECT_FLOAT_EQ(angles.back(), -1920);
  // Smooth: it only ever turns clockwise, by at most 1920 * 30/16 degrees a second (15 a frame) at the
  // fastest, speeding up to half time and slowing down after.
  float fastest = 0;
  int fastestAt = 0;
  for (size_t i = 1; i < angles.size(); ++i) {
    const float step = angles[i - 1] - angles[i];
    EXPECT_GE(step, 0) << "frame " << i;
    EXPECT_LE(step, 15.1f) << "frame " << i;
    if (step > fastest) fastest = step, fastestAt = static_cast<int>(i);
  }
  EXPECT_NEAR(fastestAt, 120, 2);
  EXPECT_EQ(PrizeKey(), "PRIZE9");
  EXPECT_EQ(player().hintInfo, 4);
}

TEST_F(PrizeWheel, ASecondSpinFromMinus30Drawing60SweepsMinus30ToMinus1860) {
  Turn(0);
  SpinOut();
  ASSERT_EQ(PrizeKey(), "PRIZE12");
  Turn(1);
  Frames(1);
  EXPECT_NEAR(Disc(), -30, 0.05f);
  SpinOut();
  EXPECT_FLOAT_EQ(Disc(), -1860);
  EXPECT_EQ(PrizeKey(), "PRIZE11");
  EXPECT_EQ(player().currentSilverKey, 2);
}

TEST_F(PrizeWheel, OneFrameLongerThanTheSpinEndsItInThatFrameAtTheFinalAngle) {
  Turn(11);
  engine->Frame(4.5f);
  EXPECT_FALSE(wheel().spinning());
  EXPECT_FLOAT_EQ(Disc(), -2160);
  EXPECT_EQ(PrizeKey(), "PRIZE1");
  EXPECT_TRUE(game().wheelPopUp->activeSelf());
}

TEST_F(PrizeWheel, ATurnDuringASpinChangesNothingAndPlaysNothing) {
  Turn(3);
  Frames(60);
  ASSERT_TRUE(wheel().spinning());
  TakeSounds();
  const float now = Disc();
  Turn(8);  // another draw, were it taken
  EXPECT_TRUE(TakeSounds().empty());
  Frames(1);
  EXPECT_LT(Disc(), now);
  SpinOut();
  EXPECT_FLOAT_EQ(Disc(), -1920);
  EXPECT_EQ(PrizeKey(), "PRIZE9");
}

TEST_F(PrizeWheel, TheTurnButtonIsInteractableWhileNoSpinRunsAndAnAdvertCanPayForATurn) {
  EXPECT_FALSE(wheel().TurnButton->interactable) << "no advert has loaded";
  LoadRewarded();
  EXPECT_TRUE(wheel().TurnButton->interactable);
  Turn(2);
  Frames(1);
  EXPECT_FALSE(wheel().TurnButton->interactable) << "a spin runs";
  SpinOut();
  Frames(1);
  EXPECT_TRUE(wheel().TurnButton->interactable);

  // A turn button that is no advert offer follows the spin alone.
  auto& plain = game().wheelMenu->AddChild("Button_Plain").AddComponent<engine::Button>();
  wheel().TurnButton = &plain;
  sdk.rewarded->Close();
  Frames(1);
  EXPECT_TRUE(plain.interactable);
  Turn(4);
  Frames(1);
  EXPECT_FALSE(plain.interactable);
  SpinOut();
  EXPECT_TRUE(plain.interactable);
}

TEST_F(PrizeWheel, TheCountersShowTheHintUsesFromNought) {
  player().hintCorrect = 0;
  player().hintFalse = 3;
  player().hintInfo = 12;
  Frames(1);
  std::vector<std::string> shown;
  for (auto* label : wheel().hintPanelText) shown.push_back(label->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"x0", "x3", "x12"}));
}

// The prize of the frozen spin is the player's as the screen is left (the advert paid for it, and the game may
// be reloaded or end before the screen comes back); the spin's end shows it and pays nothing more.
TEST_F(PrizeWheel, AHiddenWheelScreenFreezesTheSpinUntilItIsShownAgain) {
  Turn(5);
  Frames(60);
  const float at = Disc();
  EXPECT_EQ(player().passTicket, 2);
  game().wheelMenu->Hide();
  Frames(600);
  EXPECT_FLOAT_EQ(Disc(), at);
  EXPECT_TRUE(wheel().spinning());
  EXPECT_EQ(player().passTicket, 3);
  game().wheelMenu->Show();
  Frames(183);
  EXPECT_FALSE(wheel().spinning());
  EXPECT_EQ(PrizeKey(), "PRIZE7");
  EXPECT_EQ(player().passTicket, 3);
}

TEST_F(PrizeWheel, AShownWheelIsTheOneTheAdvertManagerTurns) { EXPECT_EQ(ads().wheelManager, &wheel()); }

}  // namespace
