#!/bin/sh
# Instructions of a steady frame, counted with callgrind: every measured
# screen (bench/software_game.h) with the content multiplied by 1, 4 and 16.
# Prints one tab-separated line a run: screen, content, instructions a frame,
# objects in the scene. Instruction counts do not depend on the machine's load.
#
#   bench/frame_instructions.sh BUILD_DIR [FRAMES]
set -eu
build=$1 frames=${2:-30}
tool="$build/bench/cq-frame-cost"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf 'screen\tcontent\tinstructions\tobjects\n'
for screen in start tutorial main cuisine question; do
  for content in 1 4 16; do
    line=$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
      "$tool" "$screen" "$content" "$frames" 2>/dev/null)
    total=$(sed -n 's/^totals: *//p' "$out")
    objects=$(printf '%s\n' "$line" | sed -n 's/.*objects=\([0-9]*\).*/\1/p')
    printf '%s\t%s\t%s\t%s\n' "$screen" "$content" "$((total / frames))" "$objects"
  done
done
