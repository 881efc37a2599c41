#!/bin/bash
# Resident memory of ten minutes of scripted play (bench/memory_play.cpp), in a window under a virtual
# X server and headless. Prints rows "figure<TAB>MB<TAB>budget<TAB>MB".
#   bench/memory.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill $x_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
row() { printf '%s\t%s\t%s\tMB\n' "$1" "$(awk -v f="$2" '$1 == f {printf "%.1f", $2}' "$3")" "$4"; }
DISPLAY=:$(cat "$work/display") "$build/bench/cq-memory" --window > "$work/window" 2>/dev/null
"$build/bench/cq-memory" > "$work/headless" 2>/dev/null
row "window memory, peak" peak "$work/window" 100
row "window memory, after ten minutes" after "$work/window" 100
row "headless memory, peak" peak "$work/headless" 40
row "headless memory, after ten minutes" after "$work/headless" 40
