#!/bin/bash
# The share of a core a window game takes while the player does nothing, under a virtual X server
# with SDL's software renderer: on the animated start screen, on the still main screen, and minimised
# on it, each over 20 s. Prints rows "screen<TAB>percent<TAB>budget" (no budget: "-").
#   bench/idle_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1
seconds=${2:-20}
game=$build/cuisine-quiz
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu.sh: $tool is not installed" >&2; exit 1; }
done
. "$(dirname "$0")/virtual_display.sh"
unset SDL_AUDIODRIVER  # no sound device: the figures are the game's own

# A player who has seen the tutorial.
printf 'frames 100\ntap Tutorial/Button_Close\nframes 5\n' |
  "$game" --headless --data-dir "$work/data" --script - >/dev/null 2>&1
"$game" --data-dir "$work/data" >/dev/null 2>&1 &
game_pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() {
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  printf '%s\t%s\t%s\n' "$1" "$(echo "scale=2; 100 * ($after - $before) / ($(getconf CLK_TCK) * $seconds)" | bc)" "$2"
}
for _ in $(seq 100); do window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1) && [ -n "$window" ] && break; sleep 0.1; done
sleep 2
measure start -
# Play, in the middle of the 540 x 960 window's start screen.
xdotool mousemove --window "$window" 270 679 click 1
sleep 2
measure main 0.3
xdotool windowminimize "$window"
sleep 2
measure minimised 0.3
