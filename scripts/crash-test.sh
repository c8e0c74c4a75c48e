#!/usr/bin/env bash
# Kills the running game with SIGKILL at random moments while it saves, N times (24 by default), and checks
# the store after each kill: scripts/crash-test.sh [N] [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-24}"
preset="${2:-debug}"
bin="build/$preset/tests/test_game_world"
[ -x "$bin" ] || ./scripts/build.sh "$preset" --target test_game_world
FERNGRIT_CRASH_KILLS="$kills" "$bin" --gtest_filter='KilledWhileSaving.*'
