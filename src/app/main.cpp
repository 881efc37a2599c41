/*
 * Parses the command line and hands control to one of the OpenGL probe, the usage text, the
 * notifier or the game, whose result becomes the exit status.
 */
#include <cstdio>
#include <string_view>

#include "app/game.h"
#include "app/notifier_main.h"
#include "app/options.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  // The window's OpenGL probe (platform.h): the game's binary started afresh to answer one question.
  if (argc == 3 && std::string_view(argv[1]) == platform::kOpenGlProbeOption) return platform::RunOpenGlProbe(argv[2]);
  std::string error;
  auto options = app::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "cuisine-quiz: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  // Reached only when every word parsed: "--help --bogus" ends with status 2 above.
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  // Chosen before a Game is constructed, so the notifier never goes through the game's claim on
  // the data folder.
  if (options->notifier) return app::RunNotifier(*options);
  app::Game game(std::move(*options));
  return game.Run();
}
