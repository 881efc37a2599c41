// The browser's main: the page (index.html) has taken the data folder's lock,
// loaded the data folder from IndexedDB and put the site's settings in
// place before main runs; main starts the game with the options of the
// page's address and hands its frames to the browser's frame loop.
//
// What the page calls (window.cuisineQuiz in index.html):
//   cq_visibility(shown)     the page shown or hidden: focus gained or lost (a saving moment)
//   cq_back()                the browser's back button: the back key
//   cq_script_begin/line/end the scripted driver, a line at a time, in fixed steps
//   cq_frame_step()          one fixed step (for a script's settle, between the page's waits)
//   cq_web_in_flight()       web requests not yet handed to their routine
// After every frame the page is told (Module.cqAfterFrame) so that it can
// write the data folder back to IndexedDB when a file changed, and told the
// game's language when it changed (Module.cqLanguage), for the page's texts;
// when the player has finished a dish and closed its result it is told too
// (Module.cqDishFinished, with the player's language), the moment it asks to
// show notifications.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "app/game.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "app/web/web_run.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "presentation/game_multi_lang.h"
#include "quiz/game_manager.h"

namespace {

struct WebRun {
  std::unique_ptr<app::Game> game;
  double lastMs = 0;
  bool ended = false;
  std::ostringstream scriptOutput;
  std::unique_ptr<app::ScriptDriver> script;  // while the page runs a script: live frames wait
  std::optional<int32_t> stars;  // the player's stars after the last frame
  bool dishFinished = false;     // stars earned: the page hears of it once the result is closed
  std::string language;                       // as last told to the page
  bool languageStored = false;
};

// The one run of the page; the page's calls reach it here.
WebRun* run = nullptr;

EM_JS(void, cq_page_frame_done, (int ended), {
  if (Module.cqAfterFrame) Module.cqAfterFrame(ended != 0);
});
EM_JS(void, cq_page_language, (const char* code, int stored), {
  if (Module.cqLanguage) Module.cqLanguage(UTF8ToString(code), stored != 0);
});

// The page's texts follow the game's language; `stored` says it is the player's choice, not the device's.
void TellLanguage() {
  const std::string& code = presentation::GameMultiLang::Language;
  const engine::PreferenceStore& prefs = run->game->engine().prefs();
  const bool stored = prefs.HasKey(presentation::kLanguagePref) && prefs.GetString(presentation::kLanguagePref) == code;
  if (code.empty() || (code == run->language && stored == run->languageStored)) return;
  run->language = code;
  run->languageStored = stored;
  cq_page_language(code.c_str(), stored ? 1 : 0);
}

void cq_page_after_frame(int ended) {
  if (run && run->game) TellLanguage();
  cq_page_frame_done(ended);
}

// Each frame of the browser's frame loop (the page counts them: none while it is hidden).
EM_JS(void, cq_page_live_frame, (), {
  if (Module.cqLiveFrame) Module.cqLiveFrame();
});

EM_JS(void, cq_page_show_message, (const char* text), {
  if (Module.cqShowMessage) Module.cqShowMessage(UTF8ToString(text));
});
EM_JS(void, cq_page_started, (), {
  if (Module.cqStarted) Module.cqStarted();
});

EM_JS(void, cq_page_dish_finished, (const char* language), {
  if (Module.cqDishFinished) Module.cqDishFinished(UTF8ToString(language));
});

// A finished dish pays stars, and nothing else does: the page hears of each once the player has closed
// its result (nothing is put over the result itself).
void WatchDishes() {
  const quiz::GameManager* manager = quiz::GameManager::Instance;
  if (!manager || !manager->gameData) return;
  const int32_t stars = manager->gameData->currentStars;
  if (run->stars && stars > *run->stars) run->dishFinished = true;
  run->stars = stars;
  if (!run->dishFinished) return;
  for (const engine::Object* result : {manager->threeStars, manager->twoStars, manager->oneStars, manager->noStars})
    if (result && result->activeInHierarchy()) return;
  run->dishFinished = false;
  cq_page_dish_finished(presentation::GameMultiLang::Language.c_str());
}

void EndRun() {
  if (run->ended) return;
  run->ended = true;
  emscripten_cancel_main_loop();
  run->game->engine().Shutdown();  // the quit moment: everything is saved
  cq_page_after_frame(1);
}

void LiveFrame() {
  cq_page_live_frame();
  const double now = emscripten_get_now();
  if (run->script || run->ended) {
    run->lastMs = now;
    return;
  }
  const double dt = run->lastMs == 0 ? app::Game::kFixedStep : std::min<double>(app::FramePacer::kLongestStep, (now - run->lastMs) / 1000.0);
  run->lastMs = now;
  run->game->LiveFrame(static_cast<float>(dt));
  WatchDishes();
  if (run->game->engine().quitRequested())
    EndRun();
  else
    cq_page_after_frame(0);
}

}  // namespace

app::Game* cq_running_game() { return run && !run->ended ? run->game.get() : nullptr; }

extern "C" {

EMSCRIPTEN_KEEPALIVE void cq_visibility(int shown) {
  if (!run || run->ended) return;
  run->game->engine().Focus(shown != 0);
  cq_page_after_frame(0);  // the saving moment's files go to IndexedDB now, before the page may be gone
}

EMSCRIPTEN_KEEPALIVE void cq_back() {
  if (run && !run->ended) run->game->engine().input().PressKey(engine::Key::Escape);
}

EMSCRIPTEN_KEEPALIVE int cq_script_begin() {
  if (!run || run->ended || run->script) return 0;
  run->scriptOutput.str({});
  run->script = std::make_unique<app::ScriptDriver>(*run->game, run->scriptOutput);
  return 1;
}

// 0, 1 or 2 as the driver's; 3: the script asked the game to quit (or it is quitting), so the rest is not run.
EMSCRIPTEN_KEEPALIVE int cq_script_line(const char* line, int lineNumber) {
  if (!run || !run->script) return 2;
  const int status = run->script->RunLine(line, lineNumber);
  WatchDishes();
  cq_page_after_frame(0);
  if (status == 0 && run->script->quitting()) return 3;
  return status;
}

EMSCRIPTEN_KEEPALIVE void cq_frame_step() {
  if (run && run->script && !run->game->engine().quitRequested()) {
    run->game->AdvanceFrame();
    WatchDishes();
  }
}

EMSCRIPTEN_KEEPALIVE int cq_web_in_flight() { return run ? run->game->engine().web().inFlight() : 0; }

// The driver's output so far; the script ends, and the game goes on live (or ends, after a quit).
EMSCRIPTEN_KEEPALIVE const char* cq_script_end() {
  static std::string output;
  if (!run || !run->script) return "";
  output = run->scriptOutput.str();
  run->script.reset();
  if (run->game->engine().quitRequested()) EndRun();
  return output.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "cuisine-quiz: %s\n", error.c_str());
    cq_page_show_message(error.c_str());
    return 2;
  }
  static WebRun theRun;
  run = &theRun;
  run->game = std::make_unique<app::Game>(std::move(*options));
  if (const int status = run->game->Start(); status != 0) {
    cq_page_show_message(("status " + std::to_string(status)).c_str());
    return status;
  }
  TellLanguage();
  cq_page_started();
  emscripten_set_main_loop(LiveFrame, 0, 0);
  return 0;
}
