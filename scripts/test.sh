#!/usr/bin/env bash
# Installs what is missing, builds (warnings as errors) and runs every test through CTest.
# scripts/test.sh [preset]   (debug by default; asan runs the same tests under the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
./scripts/install-deps.sh
FERNGRIT_WERROR=ON ./scripts/build.sh "$preset"
ctest --preset "$preset"
