// The option buttons' taps and sounds, and the question and cuisine entries
// showing the records each time they are shown.
#include <gtest/gtest.h>

#include "engine/text/rich_text_label.h"
#include "engine/widgets/image.h"
#include "presentation/rich_text_translator.h"
#include "quiz/quiz_fixture.h"

namespace {

using cqtest::QuizTest;

// The taps in these tests go to question 0 of the first cuisine, where options 0, 2 and 4 are
// correct and 1, 3 and 5 are wrong. They press the real buttons, so a button that is no longer
// interactable ignores them.
class AnswerOptions : public QuizTest {};

TEST_F(AnswerOptions, ACorrectTapSoundsBrighterTheFewerWrongTapsCameBefore) {
  // Rows: wrong taps made first; the sounds of the three correct answers that follow.
  struct Case {
    int wrongFirst;
    std::vector<std::string> sounds;
  };
  // The number in the sound is the count of correct taps minus the wrong ones, but at least 1.
  // After one wrong tap the three correct ones give 0, 1 and 2, heard as 1, 1 and 2; after two
  // they give -1, 0 and 1, heard as 1 each time.
  const Case cases[] = {
      {0, {"Correct1", "Correct2", "Correct3", "AnswerPassed"}},
      {1, {"False", "Correct1", "Correct1", "Correct2", "AnswerPassed"}},
      {2, {"False", "False", "Correct1", "Correct1", "Correct1", "AnswerPassed"}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrongFirst);
    // Starts each round from an unplayed record, keeping only the text key and the correct
    // options. Otherwise the finished state and the remembered taps of the round before would
    // carry over into this one.
    question(0, 0) = records::Question{question(0, 0).questionInfo, false, false, false, false, 0,
                                       question(0, 0).correctAnswerID, {}};
    Enter(0, 0);
    // Drops whatever was played up to here, so that the list compared below begins with the first
    // tap.
    TakeSounds();
    const int wrong[] = {1, 3};
    for (int i = 0; i < c.wrongFirst; ++i) Tap(wrong[i]);
    for (int k : {0, 2, 4}) Tap(k);
    // "AnswerPassed" does not come from the tap: the controller's win check runs in the next
    // frame.
    Frames(1);
    EXPECT_EQ(TakeSounds(), c.sounds);
    game().CloseAllPopUps();
  }
}

TEST_F(AnswerOptions, ATapMarksCountsAndRemembersAndAResetClearsTheMarks) {
  Start();
  Enter(0, 0);
  Tap(3);
  EXPECT_EQ(game().wrongPoint, 1);
  EXPECT_TRUE(option(3).falseImage->activeSelf());
  EXPECT_FALSE(game().optionButtons[3]->interactable);
  EXPECT_TRUE(question(0, 0).clickedButtons[3]);
  // The question starts with three wrong options to reveal, and the tapped one leaves the list.
  EXPECT_EQ(game().falseAnswers.size(), 2u);
  Tap(3);  // not tappable any more: nothing
  EXPECT_EQ(game().wrongPoint, 1);
  Tap(4);
  EXPECT_TRUE(option(4).correctImage->activeSelf());
  for (int k : {3, 4}) {
    option(k).ResetQuestionButton();
    EXPECT_FALSE(option(k).correct);
    EXPECT_FALSE(option(k).correctImage->activeSelf());
    EXPECT_FALSE(option(k).falseImage->activeSelf());
    EXPECT_TRUE(game().optionButtons[static_cast<size_t>(k)]->interactable);
  }
  EXPECT_TRUE(question(0, 0).clickedButtons[3]) << "a reset of the button keeps the remembered tap";
  // The remembered tap lives in the question's record and has its own reset, so clearing the marks
  // for another question does not erase what the player did in this one.
  option(3).ResetClickedCheck();
  EXPECT_FALSE(question(0, 0).clickedButtons[3]);
}

TEST_F(AnswerOptions, ARestoredWrongTapCannotBeRevealedAgain) {
  Start();
  Enter(0, 0);
  Tap(1);
  Tap(3);
  // Leaving and entering again rebuilds the screen from the record's remembered taps. Both wrong
  // ones are counted again and taken off the list, so of options 1, 3 and 5 only 5 can be
  // revealed.
  game().QuestionMenuBack();
  Enter(0, 0);
  EXPECT_EQ(game().wrongPoint, 2);
  ASSERT_EQ(game().falseAnswers.size(), 1u);
  EXPECT_EQ(game().falseAnswers[0], game().optionButtons[5]);
  // With one candidate left the result is certain even if the hint picks at random. It costs one
  // of the two hints.
  game().ShowOneFalseAnswer();
  EXPECT_TRUE(option(5).falseImage->activeSelf());
  EXPECT_EQ(player().hintFalse, 1);
}

TEST_F(AnswerOptions, TheQuestionsPicturesGoOnTheScreen) {
  Start();
  Enter(0, 2);
  EXPECT_EQ(game().questionImage->sprite(), "basic/dish2.png");
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(game().optionButtons[static_cast<size_t>(k)]->object().GetComponent<engine::Image>()->sprite(),
              "basic/option2" + std::to_string(k) + ".png");
  EXPECT_EQ(game().questionInfo->GetComponent<presentation::RichTextTranslator>()->key, "Info_basic2");
  EXPECT_EQ(game().correctAnswers.size(), 3u);
  // Question 2 has its correct options at 0, 1 and 2, hence k < 3.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(option(k).correct, k < 3) << k;
}

// These tests change the records directly and then show the cuisine's screen, because an entry
// reads its record when it is shown and not when the record changes.
class Entries : public QuizTest {};

TEST_F(Entries, AQuestionEntryShowsTheRecordEachTimeItIsShown) {
  struct Case {
    const char* state;
    bool answered, playedBefore;
    int point;
    const char* badge;  // nullptr: none shown
    bool ticket, tappable, info;
  };
  // Three separate rules lie behind the rows. An entry can be tapped while it is unanswered; the
  // info text shows once the question has been passed before; a badge and the ticket offer need an
  // answered question, and three stars leave no offer. The second row keeps its 2 points but shows
  // no badge.
  const Case cases[] = {
      {"open, never passed", false, false, 0, nullptr, false, true, false},
      {"open again after a pass ticket", false, true, 2, nullptr, false, true, true},
      {"failed, never passed", true, false, 0, "Stars0", true, false, false},
      {"finished with one star", true, true, 1, "Stars1", true, false, true},
      {"finished with two stars", true, true, 2, "Stars2", true, false, true},
      {"finished with three stars", true, true, 3, "Stars3", false, false, true},
  };
  Start();
  game().categoryNumber = 1;
  engine::Object& menu = *game().categoryMenus[1];
  quiz::QuestionButton& entry = *entries[1][1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The screen has to be hidden first, or the Show below would not be a new showing and the
    // entry would keep the state of the previous row.
    menu.Hide();
    records::Question& q = question(1, 1);
    q.isQuestionAnswered = c.answered;
    q.isQuestionPlayedMoreThanOne = c.playedBefore;
    q.questionPoint = c.point;
    // Clears the badge left by the previous row. Showing the entry does not do that by itself, as
    // the last part of this test checks.
    entry.ResetQuestionButton();
    menu.Show();
    for (const char* badge : {"Stars0", "Stars1", "Stars2", "Stars3"})
      EXPECT_EQ(entry.object().Find(badge)->activeSelf(), c.badge && std::string(c.badge) == badge) << badge;
    EXPECT_EQ(entry.ticketPanel->activeSelf(), c.ticket);
    EXPECT_EQ(entry.questionButton->interactable, c.tappable);
    EXPECT_EQ(entry.questionInfo->object().activeSelf(), c.info);
    if (c.info) {
      EXPECT_EQ(entry.questionInfo->object().GetComponent<presentation::RichTextTranslator>()->key, "Info_turkish1");
    }
    EXPECT_EQ(entry.object().GetComponent<engine::Image>()->sprite(), "turkish/dish1.png");
  }
  // Open again after a finished state: the earlier badge stays.
  menu.Hide();
  question(1, 1).isQuestionAnswered = true;
  question(1, 1).questionPoint = 1;
  menu.Show();
  menu.Hide();
  // Only the answered flag is taken back; the point stays. The ticket panel follows the record at
  // the next showing, while the one-star badge remains because no reset came between.
  question(1, 1).isQuestionAnswered = false;
  menu.Show();
  EXPECT_TRUE(entry.oneStarsDegree->activeSelf());
  EXPECT_FALSE(entry.ticketPanel->activeSelf());
}

TEST_F(Entries, ABasicEntryShowsTheFirstCuisineWhateverIsBeingPlayed) {
  Start();
  // The controller is set to the other cuisine on purpose, so a match with the first one can only
  // come from the entry being basic.
  game().categoryNumber = 1;
  game().categoryMenus[0]->Show();
  EXPECT_EQ(entries[0][0]->questionData, &records.questionData[0]);
  EXPECT_EQ(entries[0][0]->object().GetComponent<engine::Image>()->sprite(), "basic/dish0.png");
}

TEST_F(Entries, ATicketOfferWithoutTicketsStillPointsAtItsQuestion) {
  Start();
  player().passTicket = 0;
  game().categoryNumber = 1;
  game().categoryMenus[1]->Show();
  entries[1][2]->SpendPassTicketPopUp();
  // The entry and its number are handed to the controller even though there is no ticket to spend
  // and the other pop-up opens.
  EXPECT_EQ(game().qb, entries[1][2]);
  EXPECT_EQ(game().questionNumber, 2);
  EXPECT_TRUE(game().insufficientPassTicket->activeSelf());
  EXPECT_FALSE(game().spendPassTicket->activeSelf());
}

TEST_F(Entries, AnOpenCuisineEntrySetsTheCuisineOnlyForAKnownIndex) {
  Start();
  records.categoryData.categories.resize(13);
  // With each category bought, the index alone decides the result. The entry reaches the list
  // through the category data, so the resize does not leave it with a stale pointer.
  for (auto& category : records.categoryData.categories) category.hasBought = true;
  quiz::CategoryButton& entry = *categoryEntries[0];
  struct Case {
    int index;
    int categoryNumber;  // afterwards, from 1
  };
  const Case cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {11, 1}, {12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    entry.categoryIndex = c.index;
    // Starting from 1 makes an ignored index visible: 11 and 12 leave the 1 in place, while 0, 9
    // and 10 replace it.
    game().categoryNumber = 1;
    entry.OnClick();
    EXPECT_EQ(game().categoryNumber, c.categoryNumber);
  }
}

}  // namespace
