// The page's one game, for the page's calls that live beside web_main (nullptr before it starts and
// after it has ended).
#pragma once

namespace app {
class Game;
}

app::Game* cq_running_game();
