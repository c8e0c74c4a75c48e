#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Arguments go to the game.
# With no display the game runs headless for a few seconds and writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release --target ferngrit
game=build/release/app/ferngrit
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="${FERNGRIT_SCREENSHOT:-ferngrit-screenshot.png}"
  echo "play: no display found; running the game headless for 10 seconds and writing $shot"
  exec "$game" --headless --frames 600 --screenshot "$shot" "$@"
fi
exec "$game" "$@"
