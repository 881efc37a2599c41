// The one controller of the game's scene. It holds the shared records and
// every screen and pop-up, starts the game once the network is there, keeps
// the network check, answers the back key, ends a question as passed or
// failed, turns full sets of silver keys into gold keys and keeps the
// counters on screen. Question play, hints and spending are its operations
// too (question_play.cpp, hints_and_spending.cpp); the interface's buttons
// are bound to them.
//
// Created: claims Instance, fits the interface scaler, gives the player an
// identifier. First run: fits the scaler again and starts the game when the
// network is reachable (else shows the connection pop-up). Every frame:
//   1. network check (without network: log, show the pop-up, nothing more)
//   2. the back key (Escape) walks one screen back, or only closes pop-ups; a question that this
//      frame's taps ended is judged before it, so the back key then closes its result
//   3. the question screen's found counter and mistake marks (while no pop-up is up);
//      three correct answers pass the question, three wrong ones fail it
//   4. one gold key from a full set of silver keys
//   5. the hint counters "x<uses>", while all three hint buttons are shown
//   6. the currency counters, 7. the currency bar hidden on the start and settings screens
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"
#include "records/question_sprites_data.h"

namespace engine {
class AudioMixer;
class Button;
class CanvasScaler;
class Image;
class Object;
}  // namespace engine

namespace quiz {

class QuestionButton;
class CategoryButton;
class QuestionProgress;
class LinkedComponents;

class GameManager : public engine::ComponentOf<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static inline GameManager* Instance = nullptr;

  // --- set in the scene, in this order ---
  records::GameData* gameData = nullptr;
  records::CategoryData* categoryData = nullptr;
  std::vector<records::QuestionData*> questionData;              // by category index
  std::vector<records::QuestionSpritesData*> questionSpriteData;  // by category index
  std::vector<std::string> cookSprite;                           // by category index
  int categoryNumber = 0;
  int questionNumber = 0;
  int truePoint = 0;
  int wrongPoint = 0;
  engine::Object* questionInfo = nullptr;  // the information panel (a translated rich-text label)
  engine::Image* questionImage = nullptr;
  std::vector<engine::Button*> optionButtons;  // six, each with a QuestionOptionButton
  std::vector<engine::Button*> hintButtons;    // correct, wrong, information; each with "Text_Hint"
  std::vector<engine::Button*> correctAnswers;  // correct options not yet revealed in this attempt
  std::vector<engine::Button*> falseAnswers;    // wrong options not yet revealed in this attempt
  QuestionButton* qb = nullptr;  // the entry that last asked to spend a pass ticket
  CategoryButton* cb = nullptr;  // the entry that last asked to spend a gold key
  engine::Object* threeStars = nullptr;
  engine::Object* twoStars = nullptr;
  engine::Object* oneStars = nullptr;
  engine::Object* noStars = nullptr;
  engine::Object* spendPassTicket = nullptr;
  engine::Object* insufficientPassTicket = nullptr;
  engine::Object* spendGoldKey = nullptr;
  engine::Object* insufficientGoldKey = nullptr;
  engine::Object* internetConnection = nullptr;
  engine::Object* tutorial = nullptr;
  engine::Object* wheelPopUp = nullptr;
  engine::Object* loadingPopUp = nullptr;
  bool popUpIsActive = false;  // raised by every shown pop-up, cleared by CloseAllPopUps
  engine::Object* passKeyPanel = nullptr;  // the counters: each with a "Text_Amount" rich-text label
  engine::Object* goldKeyPanel = nullptr;
  engine::Object* silverKeyPanel = nullptr;
  engine::Object* starsPanel = nullptr;
  engine::Object* currencyPanel = nullptr;
  engine::Object* startMenu = nullptr;  // carries the intro timeline
  engine::Object* settingsMenu = nullptr;
  engine::Object* mainMenu = nullptr;
  std::vector<engine::Object*> categoryMenus;  // by category index
  engine::Object* questionMenu = nullptr;
  engine::Object* wheelMenu = nullptr;
  engine::Object* shopMenu = nullptr;
  engine::AudioMixer* audioMixer = nullptr;  // exposes "volume", in decibels
  engine::CanvasScaler* canvasScaler = nullptr;
  // The dish's name under its picture on the question screen (a translated rich-text label).
  engine::Object* questionName = nullptr;
  // The question screen's found counter and mistake marks.
  QuestionProgress* questionProgress = nullptr;
  // The adverts and the game services, which the scene's assembly links (nothing is asked of them without).
  LinkedComponents* links = nullptr;

  // --- screens and pop-ups ---
  void InsufficientPassTicketPopUp();
  void SpendPassTicketPopUp();  // only with a pass ticket
  void InsufficientGoldKeyPopUp();
  void SpendGoldKeyPopUp();  // only with a gold key
  void CloseAllPopUps();
  void CloseSceneObject(engine::Object* objectToClose);
  void CloseCategoryMenu();
  void QuestionMenuBack();
  void OnClickToCurrencyPanel();
  // The automatic call (false) shows the tutorial once, to a new player; the
  // player's own request (true) shows it only after that.
  void CallTutorial(bool playerChoose);
  void OpenURL(const std::string& url);
  void RestartGame();
  void QuitGame();
  void ShowAchievements();
  void ShowLeaderboard();
  // Hands volume (decibels) to the mixer unchanged and keeps it in the player record.
  void SetVolume(float volume);
  void PlayClickSFX();
  void PlayBackSFX();
  void PlayPopUpSFX();
  void OnGameStart();

  // --- question play ---
  void SetQuestion();
  void NextQuestion();
  void TryAgainQuestion();
  void AnswerPassed();
  void AnswerFailed();

  // --- hints and spending ---
  void ShowOneCorrectAnswer();
  void ShowOneFalseAnswer();
  void ShowQuestionInfo();
  void SpendPassTicketForQuestion();
  void EnterQuestionAfterPopUp();
  void SpendGoldKeyForCategory();

  // The question being played and its pictures (nullptr when the records don't hold it).
  records::Question* CurrentQuestion() const;
  // Whether the current question is being played: it is not finished and its
  // attempt has not reached three correct or three wrong answers. Options and
  // hints take no tap otherwise (a finished dish stays finished until it is
  // laid out or retried again).
  bool AttemptOpen() const;
  const records::QuestionSprites* CurrentSprites() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  bool AnswerBackKey();  // true when the frame's work ends here
  void EndQuestionIfDone();  // passes or fails the question at three right or three wrong answers
  void RefreshCounters();
  void RefreshCurrencyCounters();
  // What is flying to a counter and not landed yet, and a record's value without it (never below 0).
  static int Held(const engine::Object* counter);
  static int Shown(const engine::Object* counter, int value);
  void FitCanvasOnCreation();
  void FitCanvasToTheScreen();
  void LayOutPictures(const records::Question& q);
  void SetOptionsFromRecord(const records::Question& q, bool restoreTaps);
  void ShowResultInfo(engine::Object* popUp, const char* childName, const records::Question& q);
  void PlayNextQuestionAnim();

  bool firstConnection = false;
  bool haveConnection = false;
};

}  // namespace quiz
