#include <cstdio>

#include "app/game.h"
#include "app/notifier_main.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "cuisine-quiz: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options->notifier) return app::RunNotifier(*options);
  app::Game game(std::move(*options));
  return game.Run();
}
