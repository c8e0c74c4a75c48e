#!/usr/bin/env bash
# Plays a sandbox headless for N simulated minutes (120 by default) in the release build and prints the
# world's counts and the resident memory every 10 minutes: scripts/soak.sh [MINUTES] [more args]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-120}"
shift || true
./scripts/build.sh release --target bench_sandbox_soak >/dev/null
build/release/bench/bench_sandbox_soak --minutes "$minutes" "$@"
