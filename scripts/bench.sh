#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program (arguments go to each, e.g. --benchmark_filter=).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
