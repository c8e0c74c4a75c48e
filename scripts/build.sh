#!/usr/bin/env bash
# Configures and builds one preset (debug by default): scripts/build.sh [debug|release|asan] [cmake --build args]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
werror=OFF
[ "${CI:-}" = "true" ] || [ "${FERNGRIT_WERROR:-}" = "ON" ] && werror=ON
cmake --preset "$preset" -DFERNGRIT_WERROR="$werror" >/dev/null
# Editors find the debug tree's compile commands at the root.
[ "$preset" = debug ] && ln -sfn build/debug/compile_commands.json compile_commands.json
cmake --build --preset "$preset" -j "$(nproc)" "$@"
