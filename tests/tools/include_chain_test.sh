#!/bin/sh
# The include check on a small tree of src/'s folders: one include that goes up the chain and one that goes
# sideways are each named by file, line and folders (status 1); the tree without them passes (status 0).
set -eu
check="$(dirname "$0")/../../tools/include_chain.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine" "$tree/records" "$tree/quiz" "$tree/rewards" "$tree/services" "$tree/app"
printf '#pragma once\n' >"$tree/engine/log.h"
printf '#pragma once\n#include "engine/log.h"\n' >"$tree/records/game_data.h"
printf '#pragma once\n#include "records/game_data.h"\n' >"$tree/quiz/game_manager.h"
printf '#include "quiz/game_manager.h"\n#include <vector>\n' >"$tree/rewards/ad_manager.cpp"
printf '#include "rewards/ad_manager.h"\n#include "services/play_service.h"\n' >"$tree/app/game.cpp"
printf '#pragma once\n' >"$tree/services/play_service.h"
"$check" "$tree" >"$tree/out.txt" || { echo "a tree that follows the chain was refused:"; cat "$tree/out.txt"; exit 1; }

# Up: records -> quiz; sideways: services -> rewards.
printf '#include "records/game_data.h"\n\n#include "quiz/game_manager.h"\n' >"$tree/records/save_manager.cpp"
printf '#include "rewards/ad_manager.h"\n' >>"$tree/services/play_service.h"
status=0
"$check" "$tree" >"$tree/out.txt" || status=$?
fail() { echo "$1"; cat "$tree/out.txt"; exit 1; }
[ "$status" = 1 ] || fail "status $status for two includes that break the chain"
grep -qx "$tree/records/save_manager.cpp:3: records -> quiz breaks the chain" "$tree/out.txt" || fail "records -> quiz not named"
grep -qx "$tree/services/play_service.h:2: services -> rewards breaks the chain" "$tree/out.txt" || fail "services -> rewards not named"
[ "$(grep -c 'breaks the chain$' "$tree/out.txt")" = 2 ] || fail "more than the two includes named"
echo "The check names each include that breaks the chain"
