/*
 * Runs the notifier and builds the command that starts it. One argument list serves both
 * directions: NotifierCommand puts --notifier in front of it, and RunNotifier passes it on plain
 * for starting the game. Its paths are made absolute so that they still hold in a process with
 * another working directory.
 */
#include "app/notifier_main.h"

#include <filesystem>

#include "engine/file_system.h"
#include "engine/log.h"
#include "platform/desktop_notifications.h"

namespace app {

namespace {

constexpr const char* kIcon = "icon/cuisine-quiz-256.png";

std::string Absolute(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  // On an error the path stays as given; otherwise "." and ".." are folded in the text alone,
  // without following symbolic links.
  return error ? path : absolute.lexically_normal().string();
}

// The game's options that the notifier hands on to the game it starts.
std::vector<std::string> GameCommand(const Options& options, const std::string& folder, const std::string& assets) {
  // Folder and assets are passed even when they came from defaults; the configuration file and
  // language only when set. Script, seed, headless and offline are not carried over.
  std::vector<std::string> args = {"--data-dir", Absolute(folder), "--assets", Absolute(assets)};
  if (!options.configFile.empty()) args.insert(args.end(), {"--config", Absolute(options.configFile)});
  if (!options.systemLanguage.empty()) args.insert(args.end(), {"--system-language", options.systemLanguage});
  args.insert(args.end(), {"--screen", std::to_string(options.width) + "x" + std::to_string(options.height)});
  return args;
}

}  // namespace

std::string NotificationIcon(const std::string& assets) { return engine::JoinPath(Absolute(assets), kIcon); }

std::vector<std::string> NotifierCommand(const Options& options, const std::string& folder, const std::string& assets) {
  std::vector<std::string> args = GameCommand(options, folder, assets);
  args.insert(args.begin(), "--notifier");
  return args;
}

int RunNotifier(const Options& options) {
  const std::string folder = Absolute(options.dataDir.empty() ? DefaultDataDir() : options.dataDir);
  // Without --assets the folder is looked for under the current directory; NotifierCommand always
  // names it.
  const std::string assets = Absolute(options.assetsDir.empty() ? "assets" : options.assetsDir);
  engine::Log log;
  log.SetStderr(false);
  log.AttachFile(engine::JoinPath(folder, "cuisine-quiz-notifier.log"));
  return platform::RunNotifier(folder, NotificationIcon(assets), GameCommand(options, folder, assets), log);
}

}  // namespace app
