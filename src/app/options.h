// The game binary's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  std::string dataDir;     // empty: the default data folder
  std::string script;      // empty: no script; "-": standard input
  std::optional<uint64_t> seed;
  int width = 540, height = 960;
  std::string systemLanguage;  // empty: from the environment (LANG)
  bool offline = false;
  std::string configFile;
  std::string assetsDir;   // empty: next to the binary or the source tree
  std::optional<int32_t> openedByNotification;  // the notification the launcher says opened the app
  bool notifier = false;  // run as the data folder's notifier, which the game leaves behind when it quits
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// $XDG_DATA_HOME/cuisine-quiz, else ~/.local/share/cuisine-quiz.
std::string DefaultDataDir();
// "Turkish" for a tr_* locale or code "tr", "English" otherwise, as the device would name it.
std::string SystemLanguageName(const std::string& codeOrLocale);

}  // namespace app
