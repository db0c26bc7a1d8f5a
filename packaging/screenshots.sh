#!/usr/bin/env bash
# The software centre's screenshots, made by the game's own scripts on a fresh data directory:
#   packaging/screenshots.sh NOUGHTS OUT_DIR   writes menu.png, levels.png and match9-won.png
# (the names the metainfo lists under its screenshot address).
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat >menu.txt <<'SCRIPT'
wait 0.6
expect-active UIMenu
screenshot menu.png
click UIMenu/Levels
wait 0.6
expect-active UILevel
screenshot levels.png
SCRIPT
export SDL_AUDIODRIVER=dummy
"$exe" play --headless --fast --data-dir "$work/data1" --script menu.txt
"$exe" play --headless --fast --data-dir "$work/data2" --level 9,5,1,1 --script "$source/scripts/match9-won.txt"
cp menu.png levels.png match9-won.png "$out/"
echo "screenshots in $out: menu.png levels.png match9-won.png"
