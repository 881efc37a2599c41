#!/usr/bin/env bash
# Writes a screenshot of every screen and pop-up into a folder, headless:
#   tools/screenshots.sh OUT [LANGUAGE] [WxH]      (LANGUAGE: en or tr; default 540x960)
set -euo pipefail
out=${1:?usage: tools/screenshots.sh OUT [LANGUAGE] [WxH]}
lang=${2:-en}
size=${3:-540x960}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
sed "s|{shots}|$(cd "$out" && pwd)|g" "$root/tests/screens/visit_screens.script" |
  "$root/build/cuisine-quiz" --headless --data-dir "$data" --seed 2 --system-language "$lang" --screen "$size" --script -
