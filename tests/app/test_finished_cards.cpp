// A finished dish's card on its cuisine's list: its own button takes no tap
// (only its ticket offer reopens it), yet a finger on the card is answered
// with a sound and a nudge of the ticket offer that shows the way; an open
// dish's card goes into the dish as before.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "quiz/game_manager.h"
#include "support/game_scene_test.h"

namespace {

class FinishedCards : public cqtest::GameSceneTest {
 protected:
  quiz::GameManager& game() { return *quiz::GameManager::Instance; }
  engine::Object& Card(int n) { return *game().categoryMenus[0]->FindDescendant("Row_" + std::to_string(n)); }
  engine::Object& Part(int n, const char* name) { return *Card(n).FindDescendant(name); }
  size_t Played(const char* clip) {
    size_t n = 0;
    for (const auto& p : dynamic_cast<engine::NullAudioDevice&>(engine->audio()).played) n += p.clip == clip;
    return n;
  }
};

TEST_F(FinishedCards, ATapOnAFinishedCardSoundsAndNudgesItsTicketOffer) {
  struct Case {
    const char* name;
    int dish;
    bool offer;  // the card shows a ticket offer
  };
  StartGame([](records::GameRecords& r) {
    auto& q = r.questionData[0].questions;
    q[0].isQuestionAnswered = true;  // lost, never passed: "Try again"
    q[1].isQuestionAnswered = q[1].isQuestionPlayedMoreThanOne = true;
    q[1].questionPoint = 1;
    q[2].isQuestionAnswered = q[2].isQuestionPlayedMoreThanOne = true;
    q[2].questionPoint = 3;
  });
  game().categoryNumber = 0;
  Open(game().categoryMenus[0]);
  const Case cases[] = {{"try again", 0, true}, {"one star", 1, true}, {"three stars", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object& picture = Part(c.dish, ("Question_" + std::to_string(c.dish)).c_str());
    engine::Object& ticket = Part(c.dish, "TicketPanel");
    EXPECT_FALSE(picture.GetComponent<engine::Button>()->interactable) << "the card's own button stays untappable";
    ASSERT_EQ(ticket.activeSelf(), c.offer);
    const size_t blips = Played("Sounds/softblip.ogg");
    // On its picture and beside it: the finger lands on the card either way.
    for (engine::Object* at : {&picture, Card(c.dish).FindDescendant("Text_Name")}) {
      EXPECT_NE(scene().TapOn(*at), engine::TapResult::NotTaken);
      Frames(6);
      EXPECT_EQ(ticket.localScale.x > 1.1f, c.offer) << "the ticket offer is nudged";
      Frames(40);
      EXPECT_FLOAT_EQ(ticket.localScale.x, 1) << "and settles";
      EXPECT_FLOAT_EQ(ticket.localEulerAngles.z, 0);
    }
    EXPECT_EQ(Played("Sounds/softblip.ogg"), blips + 2);
    EXPECT_TRUE(game().categoryMenus[0]->activeSelf()) << "the dish is not entered";
    EXPECT_FALSE(game().questionMenu->activeSelf());
  }
  // An open dish's card still goes into its dish, with no blip.
  const size_t blips = Played("Sounds/softblip.ogg");
  scene().TapOn(Part(3, "Text_Name"));
  Frames(1);
  EXPECT_TRUE(game().questionMenu->activeSelf());
  EXPECT_EQ(game().questionNumber, 3);
  EXPECT_EQ(Played("Sounds/softblip.ogg"), blips);
}

}  // namespace
