// Hints reveal what is left of the attempt, each for one use; pass tickets
// reopen finished questions and gold keys open cuisines; an empty counter or
// nothing left to reveal costs nothing.
#include <gtest/gtest.h>

#include "quiz/linked_components.h"
#include "quiz/quiz_fixture.h"

namespace {

using cqtest::QuizTest;

// GoogleTest builds a new fixture object for each test, so what one test spends isn't carried into
// the next. The absolute counts below rest on the fixture's starting values: one use that leaves 1
// means the player began with 2.
class Hints : public QuizTest {};

TEST_F(Hints, TheCorrectHintCountsLikeATapAndVoicesTheNextStep) {
  Start();
  Enter(0, 0);  // correct: 0, 2, 4
  Tap(1);       // one wrong tap
  Tap(0);
  // Drops the sounds of the two taps, so the check below sees only what the hint played.
  TakeSounds();
  game().ShowOneCorrectAnswer();
  EXPECT_EQ(game().truePoint, 2);
  EXPECT_EQ(player().hintCorrect, 1);
  // The list holds the correct options still to be found: three, less the tapped 0 and the
  // revealed one.
  EXPECT_EQ(game().correctAnswers.size(), 1u);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Correct", "Correct1"}));
  int revealed = 0;
  // The test doesn't fix which of the two remaining options is revealed, so it counts them and
  // asks for exactly one.
  for (int k : {2, 4})
    if (option(k).correctImage->activeSelf()) {
      ++revealed;
      EXPECT_FALSE(game().optionButtons[static_cast<size_t>(k)]->interactable);
      EXPECT_FALSE(question(0, 0).clickedButtons[static_cast<size_t>(k)]) << "a revealed answer is not a tap";
    }
  EXPECT_EQ(revealed, 1);
  game().ShowOneCorrectAnswer();  // the third: passed at the next frame with the wrong tap counted
  Frames(1);
  // Three correct answers less one wrong tap: 3 - 1 = 2.
  EXPECT_EQ(question(0, 0).questionPoint, 2);
  EXPECT_TRUE(game().twoStars->activeSelf());
}

TEST_F(Hints, RevealedAnswersAreForgottenWhenTheQuestionIsLaidOutAgain) {
  Start();
  Enter(0, 0);
  game().ShowOneCorrectAnswer();
  game().ShowOneFalseAnswer();
  EXPECT_EQ(game().wrongPoint, 0) << "a revealed wrong option costs no star";
  game().QuestionMenuBack();
  // Laying out restores only the taps stored in clickedButtons. Hints don't write there, so both
  // counts start from 0 and both lists are back to three options.
  Enter(0, 0);
  EXPECT_EQ(game().truePoint, 0);
  EXPECT_EQ(game().wrongPoint, 0);
  EXPECT_EQ(game().correctAnswers.size(), 3u);
  EXPECT_EQ(game().falseAnswers.size(), 3u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(game().optionButtons[static_cast<size_t>(k)]->interactable) << k;
    EXPECT_FALSE(option(k).correctImage->activeSelf() || option(k).falseImage->activeSelf()) << k;
  }
  // The reveals are gone but their uses stay spent; leaving the question refunds nothing.
  EXPECT_EQ(player().hintCorrect, 1);
  EXPECT_EQ(player().hintFalse, 1);
}

TEST_F(Hints, TheInformationHintOnceALayingOut) {
  Start();
  Enter(0, 1);
  EXPECT_FALSE(game().questionInfo->activeSelf());
  game().ShowQuestionInfo();
  // With the information already showing, the second call takes no use and plays no sound: the
  // counter goes from 2 to 1, not to 0.
  game().ShowQuestionInfo();
  EXPECT_TRUE(game().questionInfo->activeSelf());
  EXPECT_EQ(player().hintInfo, 1);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"InfoHint"}));
  game().QuestionMenuBack();
  Enter(0, 1);  // laid out again: hidden, and usable again for another use
  EXPECT_FALSE(game().questionInfo->activeSelf());
  game().ShowQuestionInfo();
  EXPECT_EQ(player().hintInfo, 0);
}

TEST_F(Hints, NothingToRevealOrNoUsesLeftCostsNothing) {
  struct Case {
    const char* name;
    void (*prepare)(QuizTest&);
    void (quiz::GameManager::*hint)();
  };
  const Case cases[] = {
      {"no correct-hint uses", [](QuizTest&) {}, &quiz::GameManager::ShowOneCorrectAnswer},
      {"no wrong-hint uses", [](QuizTest&) {}, &quiz::GameManager::ShowOneFalseAnswer},
      {"no info-hint uses", [](QuizTest&) {}, &quiz::GameManager::ShowQuestionInfo},
  };
  Start();
  Enter(0, 0);
  // The question still has options and information to reveal, so only the empty counters can stop
  // the hints in the loop.
  player().hintCorrect = player().hintFalse = player().hintInfo = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TakeSounds();
    (game().*c.hint)();
    EXPECT_TRUE(TakeSounds().empty());
    // A hint that spent without checking would take its counter to -1, and the sum with it.
    EXPECT_EQ(player().hintCorrect + player().hintFalse + player().hintInfo, 0);
    EXPECT_FALSE(game().questionInfo->activeSelf());
    EXPECT_EQ(game().truePoint, 0);
  }
  // With every wrong option tapped or revealed, the wrong hint does nothing and costs nothing.
  player().hintFalse = 3;
  // Two wrong taps leave option 5 as the only wrong one. A third tap would decide the attempt as
  // failed. The first hint reveals 5 and takes the counter from 3 to 2; the second finds the list
  // empty.
  Tap(1);
  Tap(3);
  game().ShowOneFalseAnswer();
  EXPECT_EQ(player().hintFalse, 2);
  TakeSounds();
  game().ShowOneFalseAnswer();
  EXPECT_EQ(player().hintFalse, 2);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(Hints, AReopenedQuestionCostsOneTicketKeepsItsPointAndForgetsItsTaps) {
  Start();
  Enter(0, 0);
  Tap(1);
  for (int k : {0, 2, 4}) Tap(k);
  Frames(1);
  ASSERT_EQ(question(0, 0).questionPoint, 2);
  game().CloseAllPopUps();
  game().QuestionMenuBack();
  Frames(1);
  quiz::QuestionButton& entry = *entries[0][0];
  EXPECT_TRUE(entry.ticketPanel->activeSelf());
  EXPECT_TRUE(entry.twoStarsDegree->activeSelf());
  // A finished question can't be entered by its own button; the way in is the ticket pop-up.
  EXPECT_FALSE(entry.questionButton->interactable);

  entry.SpendPassTicketPopUp();
  EXPECT_TRUE(game().spendPassTicket->activeSelf());
  // The confirm call takes no argument, so the entry that asked has to be remembered before it.
  EXPECT_EQ(game().qb, &entry);
  game().EnterQuestionAfterPopUp();  // the confirm button
  EXPECT_EQ(player().passTicket, 1);
  // The old point must survive the reopening, because a later pass pays only the improvement over
  // it: 3 after 2 pays one star.
  EXPECT_EQ(question(0, 0).questionPoint, 2);
  EXPECT_FALSE(question(0, 0).isQuestionAnswered);
  EXPECT_FALSE(entry.ticketPanel->activeSelf());
  EXPECT_TRUE(entry.questionButton->interactable);
  EXPECT_FALSE(game().categoryMenus[0]->activeSelf());
  EXPECT_TRUE(game().questionMenu->activeSelf());
  // Taps left in the record would be restored by the laying out, and the reopened question would
  // start with three correct and one wrong already counted.
  for (bool tapped : question(0, 0).clickedButtons) EXPECT_FALSE(tapped);
  EXPECT_EQ(game().truePoint, 0);
  EXPECT_EQ(game().wrongPoint, 0);
}

TEST_F(Hints, ARetryFromTheResultPopUpTakesTheTicketOnce) {
  Start();
  Enter(0, 0);
  for (int k : {1, 3, 5}) Tap(k);
  Frames(1);
  ASSERT_TRUE(game().noStars->activeSelf());
  // The same operation as the entry's confirm button, here called with the question screen up and
  // no entry asking first.
  game().EnterQuestionAfterPopUp();
  EXPECT_EQ(player().passTicket, 1);
  EXPECT_FALSE(game().noStars->activeSelf());
  EXPECT_FALSE(question(0, 0).isQuestionAnswered);
  // Neither screen up: nothing.
  game().questionMenu->Hide();
  // One ticket is still held, so the unchanged count comes from the hidden screens, not from an
  // empty counter.
  game().EnterQuestionAfterPopUp();
  EXPECT_EQ(player().passTicket, 1);
}

TEST_F(Hints, AGoldKeyOpensACuisine) {
  Start();
  game().startMenu->Hide();
  game().mainMenu->Show();
  quiz::CategoryButton& turkish = *categoryEntries[1];
  EXPECT_TRUE(turkish.keyButton->activeSelf());
  EXPECT_FALSE(turkish.categoryButton->interactable);

  turkish.OnClick();  // no gold key
  EXPECT_TRUE(game().insufficientGoldKey->activeSelf());
  // A refused click leaves no cuisine remembered, so a later confirm has nothing to open.
  EXPECT_EQ(game().cb, nullptr);
  game().CloseAllPopUps();
  game().SpendGoldKeyForCategory();  // nothing asked for yet, and no key
  EXPECT_FALSE(records.categoryData.categories[1].hasBought);

  player().goldKey = 1;
  records.categoryData.categories[1].price = 5;  // the price is stored, never charged
  turkish.OnClick();
  EXPECT_TRUE(game().spendGoldKey->activeSelf());
  EXPECT_EQ(game().cb, &turkish);
  // Exactly one key is taken, 1 to 0, although the stored price is 5.
  game().SpendGoldKeyForCategory();
  EXPECT_EQ(player().goldKey, 0);
  EXPECT_TRUE(records.categoryData.categories[1].hasBought);
  EXPECT_FALSE(turkish.keyButton->activeSelf());
  EXPECT_TRUE(turkish.categoryButton->interactable);
  game().SpendGoldKeyForCategory();  // no key left: nothing more
  EXPECT_EQ(player().goldKey, 0);

  turkish.OnClick();  // open now: it becomes the controller's cuisine
  EXPECT_EQ(game().categoryNumber, 1);
}

// Indexes 1 to 10 have an achievement; BASIC at 0 and indexes outside the range on either side
// give a null pointer. The names are C strings, so they are compared by content, not by address.
TEST(CuisineAchievements, EachCuisineButBasicHasOne) {
  EXPECT_EQ(quiz::linked::CuisineAchievement(0), nullptr);
  EXPECT_STREQ(quiz::linked::CuisineAchievement(7), "achievement_chinese_cuisine");
  EXPECT_STREQ(quiz::linked::CuisineAchievement(1), "achievement_turkish_cuisine");
  EXPECT_STREQ(quiz::linked::CuisineAchievement(10), "achievement_lebanese_cuisine");
  EXPECT_EQ(quiz::linked::CuisineAchievement(11), nullptr);
  EXPECT_EQ(quiz::linked::CuisineAchievement(-1), nullptr);
}

}  // namespace
