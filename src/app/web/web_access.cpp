// The page's accessible mirror of the game's controls (access.js asks for it): what the keys' focus reaches
// now, each with its name, its kind and its place in the page's CSS pixels, and what the game said aloud.
// A control is named by its path, which stays the same while the page's copy of the list ages.
//   cq_access_changed()       1 when the controls, their names, places or the focus changed since last asked
//   cq_access_targets()       {"targets":[{"id","name","role","x","y","w","h","focused","value"}]}
//   cq_access_focus(id)       the keys' focus to that control (a screen reader moved its own there)
//   cq_access_key(name)       a key for the game's next frame ("enter", "left", "1", ...)
//   cq_access_said()          what the game said aloud since last asked, a JSON list
#include <emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game.h"
#include "app/web/web_run.h"
#include "engine/engine.h"
#include "engine/widgets/slider.h"

namespace {

std::string Role(const engine::Component& widget) {
  const std::string type = widget.TypeName();
  if (type == "Slider") return "slider";
  if (type.find("Dropdown") != std::string::npos) return "combobox";
  return "button";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int cq_access_changed() {
  app::Game* game = cq_running_game();
  return game && game->engine().scene().focus().TakeChanged() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* cq_access_targets() {
  static std::string text;
  nlohmann::json targets = nlohmann::json::array();
  if (app::Game* game = cq_running_game()) {
    const engine::KeyFocus& focus = game->engine().scene().focus();
    const engine::Object* focused = focus.focused();
    for (const engine::FocusTarget& t : focus.Targets()) {
      const engine::Rect box = game->ToOutputBox(t.screen);
      nlohmann::json entry = {{"id", t.object->Path()},
                              {"name", t.name},
                              {"role", Role(*t.widget)},
                              {"x", box.x},
                              {"y", box.y},
                              {"w", box.w},
                              {"h", box.h},
                              {"focused", t.object == focused}};
      if (const auto* slider = dynamic_cast<const engine::Slider*>(t.widget)) {
        const float span = slider->maxValue - slider->minValue;
        entry["value"] = std::lround(span > 0 ? 100 * (slider->value() - slider->minValue) / span : 0);
      }
      targets.push_back(std::move(entry));
    }
  }
  text = nlohmann::json{{"targets", std::move(targets)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int cq_access_focus(const char* id) {
  app::Game* game = cq_running_game();
  if (!game || !id) return 0;
  engine::KeyFocus& focus = game->engine().scene().focus();
  for (const engine::FocusTarget& t : focus.Targets())
    if (t.object->Path() == id) return focus.FocusOn(*t.object) ? 1 : 0;
  return 0;
}

EMSCRIPTEN_KEEPALIVE void cq_access_key(const char* name) {
  app::Game* game = cq_running_game();
  if (!game || !name) return;
  if (const auto key = engine::KeyNamed(name)) game->engine().input().PressKey(*key);
}

EMSCRIPTEN_KEEPALIVE const char* cq_access_said() {
  static std::string text;
  nlohmann::json said = nlohmann::json::array();
  if (app::Game* game = cq_running_game())
    for (std::string& line : game->engine().announcements().Take()) said.push_back(std::move(line));
  text = said.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

}  // extern "C"
