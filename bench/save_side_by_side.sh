#!/bin/sh
# Durable saves of the game and of the peer, side by side (bench/save_side_by_side.py).
#   bench/save_side_by_side.sh BUILD_DIR OUT_DIR
exec python3 "$(dirname "$0")/save_side_by_side.py" "$@"
