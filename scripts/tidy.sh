#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy over the engine, the game and the app, on the debug
# tree's compile commands (built first if missing); exits 1 on any warning.
#   scripts/tidy.sh [files...]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh >/dev/null
[ -f build/debug/compile_commands.json ] || ./scripts/build.sh debug >/dev/null
jobs="${JOBS:-$(nproc)}"
if [ "$#" -gt 0 ]; then
  pattern="$(printf '%s|' "$@" | sed 's/|$//')"
else
  pattern="$(pwd)/(engine|game|app)/.*\.cpp$"
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The tree is built with GCC: clang-tidy ignores GCC-only warning flags.
run-clang-tidy -p build/debug -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option "$pattern" >"$log" 2>&1 || true
warnings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)"
if [ -n "$warnings" ]; then
  echo "$warnings"
  echo "tidy: $(wc -l <<<"$warnings") finding(s)" >&2
  exit 1
fi
echo "tidy: clean"
