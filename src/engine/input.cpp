/*
 * Converts between keys and their script names through one table, whose order must follow the Key
 * enum.
 */
#include "engine/input.h"

namespace engine {

namespace {

constexpr std::string_view kNames[] = {"escape", "tab",   "shift+tab", "up", "down", "left", "right", "enter",
                                       "space",  "1",     "2",         "3",  "4",    "5",    "6"};
// Catches a missing or extra name, but not two swapped ones.
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));

}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<size_t>(key)]; }

std::optional<Key> KeyNamed(std::string_view name) {
  // Aliases for reading only: KeyName gives "escape" and "enter" for these keys.
  if (name == "back") return Key::Escape;
  if (name == "return") return Key::Enter;
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine
