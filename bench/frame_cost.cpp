// Plays the game to one screen on the software renderer, then runs steady
// frames with callgrind collecting only them, so that the instructions that
// callgrind reports divided by the frames are one frame's cost:
//
//   valgrind --tool=callgrind --collect-atstart=no cq-frame-cost SCREEN [CONTENT [FRAMES]]
//
// SCREEN is one of bench/software_game.h's screens; CONTENT multiplies the
// questions (1); FRAMES counted (60). Without valgrind it just runs. Prints
// one line: screen, content, frames, objects, draw-list size.
//
//   cq-frame-cost --route SCREEN
//
// prints the driver commands that reach the screen, for the game binary.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "engine/draw_list.h"
#include "software_game.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--route") {
    const bench::Screen* screen = bench::FindScreen(argv[2]);
    if (screen) std::fputs(screen->route, stdout);
    return screen ? 0 : 2;
  }
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s SCREEN [CONTENT [FRAMES]] | --route SCREEN\n", argv[0]);
    return 2;
  }
  const bench::Screen* screen = bench::FindScreen(argv[1]);
  const int content = argc > 2 ? std::atoi(argv[2]) : 1;
  const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
  if (!screen || content < 1 || frames < 1) {
    std::fprintf(stderr, "%s: no such screen, or a content or frame count below 1\n", argv[0]);
    return 2;
  }
  bench::SoftwareGame game(content);
  if (!game.ok()) {
    std::fprintf(stderr, "%s: the game cannot start on the software renderer\n", argv[0]);
    return 1;
  }
  if (const int status = game.Play(screen->route, std::cerr); status != 0) return status;
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < frames; ++i) game.AdvanceFrame();
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("screen=%s content=%d frames=%d objects=%d vertices=%zu commands=%zu\n", screen->name, content, frames,
              game.objectCount(), game.drawList().vertices.size(), game.drawList().commands.size());
  return 0;
}
