#include "quiz/game_manager.h"
#include "quiz/scene_calls.h"

#include <algorithm>
#include <charconv>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/guid.h"
#include "engine/instance.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "presentation/audio_manager.h"
#include "presentation/counter_pulse.h"
#include "quiz/linked_components.h"
#include "quiz/question_progress.h"

namespace quiz {
namespace {

constexpr const char* kNoInternet = "No Internet Connection!";

// Null counts as not shown, so callers can pass screens that were never set.
bool IsShown(const engine::Object* o) { return o && o->activeInHierarchy(); }

// The rich-text label under a named child, written only when its text changes
// (no layout and no allocation while the counter stands still).
void SetChildText(engine::Object* parent, const char* child, std::string_view text) {
  if (!parent) return;
  engine::Object* o = parent->Find(child);
  if (!o) return;
  if (auto* label = o->GetComponent<engine::RichTextLabel>()) label->SetText(text);
}

// Whole numbers written into a small buffer, without the heap.
class Formatter {
 public:
  // Characters past the 32nd are dropped. The longest text built in this file, two ints with a
  // slash, needs at most 23.
  Formatter& Text(std::string_view s) {
    for (char c : s)
      if (size_ < sizeof buffer_) buffer_[size_++] = c;
    return *this;
  }
  Formatter& Number(int n) {
    auto [end, ec] = std::to_chars(buffer_ + size_, buffer_ + sizeof buffer_, n);
    // A number that does not fit leaves the size unchanged, so no half-written number shows.
    if (ec == std::errc()) size_ = static_cast<size_t>(end - buffer_);
    return *this;
  }
  // Points into this object's buffer and must not outlive it. The callers build the Formatter
  // inside the argument list, where it lasts until SetChildText returns.
  std::string_view view() const { return {buffer_, size_}; }

 private:
  char buffer_[32];
  size_t size_ = 0;
};

// Whole-number ratio of the screen's height to its width.
int ScreenRatio(const engine::Scene& scene) {
  // Integer division drops the fraction: 1080 by 1920 gives 1, 1080 by 2400 gives 2, and a screen
  // wider than high gives 0, as does a zero width.
  const int w = static_cast<int>(scene.screenSize.x);
  const int h = static_cast<int>(scene.screenSize.y);
  return w > 0 ? h / w : 0;
}

}  // namespace

// --- lifecycle ---

void GameManager::Awake() {
  // An object whose claim fails sets nothing up; Start and Update return early for it as well,
  // because Instance is not this.
  if (!engine::ClaimInstance(Instance, *this)) return;
  FitCanvasOnCreation();
  // Only data without an id gets one, so a returning player keeps theirs.
  if (gameData && gameData->userId.empty()) gameData->userId = engine::NewGuid(engine().random());
}

void GameManager::FitCanvasOnCreation() {
  const int r = ScreenRatio(scene());
  // Holds until Start sets the same field by another threshold: a 1080 by 2400 screen matches the
  // height here and the width from Start on.
  if (canvasScaler) canvasScaler->matchWidthOrHeight = r >= 1 ? 1.0f : 0.0f;
}

void GameManager::FitCanvasToTheScreen() {
  // A tall phone (twice as high as wide or more) fits the width; every other screen the height.
  if (canvasScaler) canvasScaler->matchWidthOrHeight = ScreenRatio(scene()) >= 2 ? 0.0f : 1.0f;
}

void GameManager::Start() {
  if (Instance != this) return;
  FitCanvasToTheScreen();
  firstConnection = false;
  if (engine().network().reachable()) {
    firstConnection = true;
    haveConnection = true;
    OnGameStart();
  } else {
    engine().log().Error(kNoInternet);
    ShowObject(internetConnection);
  }
}

void GameManager::OnGameStart() {
  if (startMenu)
    if (auto* intro = startMenu->GetComponent<engine::TimelinePlayer>()) intro->Play();
  if (gameData && gameData->adsRemoved && links) links->SwitchOffGoogleAds();
  if (gameData) SetVolume(gameData->volume);
}

void GameManager::Update() {
  if (Instance != this) return;
  // The fit follows the screen's shape: a tall phone turned on its side fits the height from then on, as a
  // window resized from one shape to the other does (fitting the width of a landscape screen would leave
  // the interface taller than the screen).
  FitCanvasToTheScreen();
  // 1. The network.
  if (!engine().network().reachable()) {
    engine().log().Error(kNoInternet);
    haveConnection = false;
    ShowObject(internetConnection);
    return;
  }
  if (!firstConnection) {
    // Started without network: the game starts from scratch now that it is here.
    scene().LoadScene(0);
  }
  if (!haveConnection) {
    haveConnection = true;
    if (links) {
      links->CreateAndLoadRewardedAd();
      links->BannerAd();
      links->InterstitialAd();
    }
    HideObject(internetConnection);
  }
  // 2. The back key. The taps of this frame came before it: a dish that their pick has just ended shows its
  // result first, so the back key leaves a finished dish (as on its result pop-up), never a half-played one.
  // (Over a pop-up the back key only closes it, and the dish ends on the question screen the frame after.)
  if (engine().input().GetKeyDown(engine::Key::Escape) && !popUpIsActive && IsShown(questionMenu))
    EndQuestionIfDone();
  if (AnswerBackKey()) return;
  // 3. The end of a question.
  EndQuestionIfDone();
  if (!gameData) return;
  // 4. One gold key a frame from a full set of silver keys.
  if (gameData->currentSilverKey >= gameData->maxSilverKey) {
    gameData->currentSilverKey -= gameData->maxSilverKey;
    gameData->goldKey += 1;
  }
  RefreshCounters();
  // 7. No currency bar on the start and settings screens.
  if (currencyPanel) currencyPanel->SetActive(!(IsShown(startMenu) || IsShown(settingsMenu)));
}

bool GameManager::AnswerBackKey() {
  if (!engine().input().GetKeyDown(engine::Key::Escape)) return false;
  if (popUpIsActive) {
    PlayBackSFX();  // as the back buttons on screen sound
    // On a result pop-up the back key leaves the dish, as the pop-up's close button does: nothing is left
    // to play on a finished dish.
    const bool onResult = IsShown(threeStars) || IsShown(twoStars) || IsShown(oneStars) || IsShown(noStars);
    CloseAllPopUps();
    if (onResult && IsShown(questionMenu)) QuestionMenuBack();
    return true;
  }
  engine::Object* category =
      categoryNumber >= 0 && categoryNumber < static_cast<int>(categoryMenus.size()) ? categoryMenus[categoryNumber]
                                                                                     : nullptr;
  if (IsShown(startMenu)) {
    QuitGame();
  } else if (IsShown(settingsMenu)) {
    HideObject(settingsMenu);
    ShowObject(startMenu);
  } else if (IsShown(mainMenu)) {
    HideObject(mainMenu);
    HideObject(insufficientGoldKey);
    HideObject(spendGoldKey);
    ShowObject(startMenu);
  } else if (IsShown(category)) {
    HideObject(category);
    HideObject(insufficientPassTicket);
    HideObject(spendPassTicket);
    ShowObject(mainMenu);
  } else if (IsShown(questionMenu)) {
    HideObject(questionMenu);
    for (engine::Object* o : {threeStars, twoStars, oneStars, noStars, insufficientPassTicket, spendPassTicket})
      HideObject(o);
    ShowObject(category);
  } else if (IsShown(shopMenu)) {
    HideObject(shopMenu);
    ShowObject(mainMenu);
  } else if (IsShown(wheelMenu)) {
    HideObject(wheelMenu);
    ShowObject(mainMenu);
  } else {
    return false;
  }
  PlayBackSFX();
  return false;
}

void GameManager::EndQuestionIfDone() {
  // First the counts on the question screen, which a pop-up keeps as they were.
  if (questionProgress && !popUpIsActive) questionProgress->Show(truePoint, wrongPoint);
  if (truePoint == 3) AnswerPassed();
  if (wrongPoint == 3) AnswerFailed();
}

void GameManager::RefreshCounters() {
  // 5. Hint counters, only while all three hint buttons are shown and switched on.
  bool hintsShown = hintButtons.size() >= 3;
  for (size_t i = 0; i < 3 && hintsShown; ++i)
    hintsShown = hintButtons[i] && hintButtons[i]->isActiveAndEnabled();
  if (hintsShown) {
    const int uses[3] = {gameData->hintCorrect, gameData->hintFalse, gameData->hintInfo};
    for (size_t i = 0; i < 3; ++i)
      SetChildText(&hintButtons[i]->object(), "Text_Hint", Formatter().Text("x").Number(uses[i]).view());
  }
  RefreshCurrencyCounters();
}

void GameManager::LateUpdate() {
  // Again once every component has run: a reward sent this frame is left out of its counter from the start.
  if (Instance == this && gameData) RefreshCurrencyCounters();
}

void GameManager::RefreshCurrencyCounters() {
  // 6. Currency counters, each without what is still flying to it (it shows its new value as its reward lands).
  SetChildText(passKeyPanel, "Text_Amount", Formatter().Number(Shown(passKeyPanel, gameData->passTicket)).view());
  SetChildText(goldKeyPanel, "Text_Amount", Formatter().Number(Shown(goldKeyPanel, gameData->goldKey)).view());
  // Silver keys still flying that complete a set (already a gold key in the records) show the set unfinished.
  int silver = gameData->currentSilverKey - Held(silverKeyPanel);
  while (silver < 0 && gameData->maxSilverKey > 0) silver += gameData->maxSilverKey;
  SetChildText(silverKeyPanel, "Text_Amount",
               Formatter().Number(std::max(silver, 0)).Text("/").Number(gameData->maxSilverKey).view());
  SetChildText(starsPanel, "Text_Amount", Formatter().Number(Shown(starsPanel, gameData->currentStars)).view());
}

int GameManager::Held(const engine::Object* counter) {
  const auto* c = counter ? counter->GetComponent<presentation::CounterPulse>() : nullptr;
  return c ? c->held() : 0;
}

int GameManager::Shown(const engine::Object* counter, int value) { return std::max(0, value - Held(counter)); }

void GameManager::OnDisable() {
  if (Instance == this && gameData && links) links->AddScoreToLeaderboard();
}

void GameManager::OnApplicationQuit() {
  if (Instance == this && gameData && links) links->AddScoreToLeaderboard();
}

void GameManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

// --- screens and pop-ups ---

void GameManager::InsufficientPassTicketPopUp() { ShowObject(insufficientPassTicket); }

void GameManager::SpendPassTicketPopUp() {
  if (gameData && gameData->passTicket >= 1) ShowObject(spendPassTicket);
}

void GameManager::InsufficientGoldKeyPopUp() { ShowObject(insufficientGoldKey); }

void GameManager::SpendGoldKeyPopUp() {
  // CategoryButton has already chosen between the two gold-key pop-ups by this count; the check
  // here covers other callers, for whom nothing opens without a key.
  if (gameData && gameData->goldKey >= 1) ShowObject(spendGoldKey);
}

void GameManager::CloseAllPopUps() {
  for (engine::Object* o : {threeStars, twoStars, oneStars, noStars, spendPassTicket, insufficientPassTicket,
                            spendGoldKey, insufficientGoldKey, wheelPopUp})
    if (o && o->activeSelf()) o->Hide();
  // Lowered even when none of the listed pop-ups was open, since PopUpManager raises the flag for
  // whichever pop-up it sits on.
  popUpIsActive = false;
}

void GameManager::CloseSceneObject(engine::Object* objectToClose) { HideObject(objectToClose); }

void GameManager::CloseCategoryMenu() {
  if (categoryNumber >= 0 && categoryNumber < static_cast<int>(categoryMenus.size()))
    HideObject(categoryMenus[categoryNumber]);
}

void GameManager::QuestionMenuBack() {
  HideObject(questionMenu);
  // With a category number outside the list, only the question screen is hidden.
  if (categoryNumber >= 0 && categoryNumber < static_cast<int>(categoryMenus.size()))
    ShowObject(categoryMenus[categoryNumber]);
}

void GameManager::OnClickToCurrencyPanel() {
  // Hides each screen the shop can be reached from without asking which one was shown.
  HideObject(mainMenu);
  CloseCategoryMenu();
  HideObject(questionMenu);
  HideObject(wheelMenu);
  ShowObject(shopMenu);
}

void GameManager::CallTutorial(bool playerChoose) {
  if (!gameData) return;
  // The automatic call shows the tutorial once, because it clears isNoob. A player's own request
  // works only after that; the other two combinations do nothing.
  if (gameData->isNoob && !playerChoose) {
    ShowObject(tutorial);
    gameData->isNoob = false;
  } else if (!gameData->isNoob && playerChoose) {
    ShowObject(tutorial);
  }
}

void GameManager::OpenURL(const std::string& url) { engine().OpenURL(url); }

void GameManager::RestartGame() { scene().LoadScene(0); }

void GameManager::QuitGame() { engine().Quit(); }

void GameManager::ShowAchievements() {
  if (links) links->ShowAchievementsUI();
}

void GameManager::ShowLeaderboard() {
  if (links) links->ShowLeaderboardUI();
}

void GameManager::SetVolume(float volume) {
  // In decibels, as VolumeSlider passes it. The record is updated even without a mixer, so the
  // choice is kept.
  if (audioMixer) audioMixer->SetFloat("volume", volume);
  if (gameData) gameData->volume = volume;
}

void GameManager::PlayClickSFX() { PlaySound("Click"); }

void GameManager::PlayBackSFX() { PlaySound("Click2"); }

void GameManager::PlayPopUpSFX() { PlaySound("PopUp"); }

// --- the current question ---

records::Question* GameManager::CurrentQuestion() const {
  if (categoryNumber < 0 || categoryNumber >= static_cast<int>(questionData.size()) || !questionData[categoryNumber])
    return nullptr;
  auto& questions = questionData[categoryNumber]->questions;
  if (questionNumber < 0 || questionNumber >= static_cast<int>(questions.size())) return nullptr;
  // Points at the stored question, not a copy, so a change made through it changes the player's
  // record.
  return &questions[questionNumber];
}

bool GameManager::AttemptOpen() const {
  const records::Question* q = CurrentQuestion();
  // Closed by a question already answered or by either count reaching three; no current question
  // counts as closed too.
  return q && !q->isQuestionAnswered && truePoint < 3 && wrongPoint < 3;
}

const records::QuestionSprites* GameManager::CurrentSprites() const {
  // The sprite lists are indexed by the same two numbers as questionData and must keep its order;
  // an index without an entry gives null.
  if (categoryNumber < 0 || categoryNumber >= static_cast<int>(questionSpriteData.size()) ||
      !questionSpriteData[categoryNumber])
    return nullptr;
  auto& sprites = questionSpriteData[categoryNumber]->questionSprites;
  if (questionNumber < 0 || questionNumber >= static_cast<int>(sprites.size())) return nullptr;
  return &sprites[questionNumber];
}

}  // namespace quiz
