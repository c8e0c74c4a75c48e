#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Arguments go to the game.
# With no display the game runs headless for ten seconds in a folder of its own under build/ (saves, log
# and settings there, not the player's) and says where its last frame was written.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release --target ferngrit
game=build/release/app/ferngrit
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  demo="$PWD/build/release/play-headless"
  mkdir -p "$demo"
  shot="${FERNGRIT_SCREENSHOT:-$demo/ferngrit-screenshot.png}"
  echo "play: no display found; running the game headless for 10 seconds in $demo"
  "$game" --headless --frames 600 --data-dir "$demo" --screenshot "$shot" "$@"
  echo "play: the last frame is in $shot"
  exit 0
fi
exec "$game" "$@"
