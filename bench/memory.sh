#!/bin/bash
# Resident memory of ten minutes of scripted play (bench/memory_play.cpp), in a window under a virtual
# X server and headless. Prints rows "figure<TAB>MB<TAB>budget<TAB>MB".
#   bench/memory.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/virtual_display.sh"
row() { printf '%s\t%s\t%s\tMB\n' "$1" "$(awk -v f="$2" '$1 == f {printf "%.1f", $2}' "$3")" "$4"; }
"$build/bench/cq-memory" --window > "$work/window" 2>/dev/null
"$build/bench/cq-memory" > "$work/headless" 2>/dev/null
row "window memory, peak" peak "$work/window" 100
row "window memory, after ten minutes" after "$work/window" 100
row "headless memory, peak" peak "$work/headless" 40
row "headless memory, after ten minutes" after "$work/headless" 40
