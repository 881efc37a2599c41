// The settings screen's buttons that say a state: Sign in once the player is
// signed in, No adverts once adverts are removed, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_services.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "quiz/game_manager.h"
#include "support/game_scene_test.h"

namespace {

// A platform on which signing in always succeeds.
class SigningIn : public engine::NullGameServices {
 public:
  void SignInLocalPlayer(Completion done) override {
    // The flag is set before the completion runs, so a handler that asks IsLocalPlayerSignedIn at
    // once already gets true. The answer comes within the call itself, and an empty completion is
    // skipped.
    signedIn = true;
    if (done) done(true);
  }
  bool IsLocalPlayerSignedIn() const override { return signedIn; }
  bool signedIn = false;
};

class StateButtons : public cqtest::GameSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The order matters: MakeEngine comes first because SetGameServices needs an engine, and the
  // fake is in place before StartGame, so the game never starts without it.
  void SetUp() override {
    MakeEngine(en() ? "English" : "Turkish");
    engine->SetGameServices(&sdk);
    StartGame();
    Open(quiz::GameManager::Instance->settingsMenu);
  }
  engine::Object& Button(const char* name) { return *quiz::GameManager::Instance->settingsMenu->Find(name); }
  std::string Text(const char* name) { return Button(name).Find("Text")->GetComponent<engine::Label>()->text(); }
  bool en() const { return std::string(GetParam()) == "en"; }

  // The fake is a member of this class, so it is destroyed before the base class's members. The
  // engine outlives the base TearDown and must drop its pointer here, or it would keep one to a
  // dead object.
  void TearDown() override {
    GameSceneTest::TearDown();
    engine->SetGameServices(nullptr);
  }

  SigningIn sdk;
};

TEST_P(StateButtons, SignInSaysTheStateOfThePlayer) {
  const engine::Color before = Button("Button_SignIn").GetComponent<engine::Image>()->color;
  EXPECT_EQ(Text("Button_SignIn"), en() ? "Sign in" : "Giriş yap");
  ASSERT_TRUE(Button("Button_SignIn").GetComponent<engine::Button>()->Press());
  Frames(3);
  EXPECT_EQ(Text("Button_SignIn"), en() ? "Signed in" : "Giriş yapıldı");
  // Only the green channel is compared, so a new colour with the same green would fail here.
  EXPECT_NE(Button("Button_SignIn").GetComponent<engine::Image>()->color.g, before.g) << "the button changes colour";
}

TEST_P(StateButtons, NoAdvertsSaysTheyAreOff) {
  EXPECT_EQ(Text("Button_RemoveAds"), en() ? "No adverts" : "Reklamsız");
  // The record is changed directly, with no tap, so the label has to follow the record by itself
  // within two frames, in both directions.
  context.gameRecords.gameData.adsRemoved = true;
  Frames(2);
  EXPECT_EQ(Text("Button_RemoveAds"), en() ? "Adverts off" : "Reklamlar kapalı");
  context.gameRecords.gameData.adsRemoved = false;  // a reset copy brings them back
  Frames(2);
  EXPECT_EQ(Text("Button_RemoveAds"), en() ? "No adverts" : "Reklamsız");
}

// Each test runs once for each value, and en() turns that value into the system language and the
// expected texts.
INSTANTIATE_TEST_SUITE_P(BothLanguages, StateButtons, ::testing::Values("en", "tr"));

}  // namespace
