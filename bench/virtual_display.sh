# Sourced by the window measurements: a work folder ($work) and a virtual X server of its own
# (DISPLAY exported), both gone when the script ends, with the game ($game_pid) if it started one.
work=$(mktemp -d)
game_pid=
trap 'kill $game_pid $x_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
