#!/usr/bin/env bash
# Tests the web build: (a) the unit test programs that make sense in a browser's engine, under node on the
# real file system, and (b) the browser test (web/test/browser-test.mjs): headless chromium at a phone's
# size with touch, from the menu into a level and a sandbox, a reload and a visit with the network off.
#
#   scripts/web-test.sh [unit|browser|figures|cpu|all]   (all by default; figures: the browser test with
#                     the frame meter and start-up figures, then cpu: wasm under node against native)
#
# Run scripts/web-build.sh first (same FERNGRIT_WEB_DEPS). Screenshots and logs go to build/web/test-out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/web"
out="$build/test-out"
jobs="${JOBS:-4}"
stage="${1:-all}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p "$out"

[ -f "$build/CMakeCache.txt" ] || { echo "web-test: no web build in $build (run scripts/web-build.sh)" >&2; exit 1; }

# Tests that cannot pass under node: they start programs or catch their exit (fork), set the time zone
# through TZ, or use gamepads (SDL asks the page's navigator); and the staged file list, which names the
# whole font where the web build stages its subset.
skipped=(
  "Gamepad.*" "Window.*" "AssetIndex.ListsEveryStagedFileAndNothingElse"
  # they open the desktop's font file by its name, which the web build does not stage
  "BundledFont.*" "Text.*" "TextFontPath.*" "UiDraw.TextDrawsInsideItsBox" "Demo.TerrainFigureBurstAndTextSaveAsPng"
  "*Fork*" "*Kill*" "*Signal*" "*TimeZone*" "*TZ*" "DateTimeTest.TextRoundTrips"
  "CommandLine.UsageErrorsExitTwoWithOneClearLine" "CommandLine.VersionPrintsOneLineWithTheBuildVersion"
  # a real window (SDL asks the page's navigator), and the system's languages (the browser's navigator)
  "*RenderReset*" "SystemLocale.*"
  # node's file system takes no lock between two stores in one process (a browser shares one IndexedDB
  # between tabs in the same way: the web build cannot tell a second tab)
  "OpenStore.ASecondGameOnTheFolderOpensItReadOnly"
)

unit_tests() {
  echo "== web-test: building the unit test programs"
  cmake --build "$build" -j "$jobs" --target web_tests
  local failed=() total=0
  local filter="-$(IFS=:; echo "${skipped[*]}")"
  while read -r program; do
    [ -n "$program" ] || continue
    local js
    js="$(find "$build/tests" -name "$program.js" | head -n1)"
    total=$((total + 1))
    # Node's own fetch makes emscripten 3.1.6 fetch the .wasm by path; the file system loader works.
    if (cd "$root" && node --no-experimental-fetch "$js" --gtest_filter="$filter" --gtest_brief=1) \
        >"$out/$program.log" 2>&1; then
      echo "   ok   $program ($(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$out/$program.log" | tail -1))"
    else
      echo "   FAIL $program (log: $out/$program.log)"
      { grep -E "^\[  FAILED  \]|exiting due to" "$out/$program.log" || true; } | sort -u | head -n 20 | sed 's/^/        /'
      failed+=("$program")
    fi
  done <"$build/web-test-programs.txt"
  echo "== web-test: $((total - ${#failed[@]})) of $total unit test programs passed under node"
  [ ${#failed[@]} -eq 0 ]
}

browser_test() {
  echo "== web-test: the browser test (headless chromium, touch, 844x390 at DPR 3)"
  [ -f "$build/site/index.html" ] || { echo "web-test: no site in $build/site" >&2; exit 1; }
  node --experimental-websocket "$root/web/test/browser-test.mjs" "$build/site" "$out" "$@"
}

# CPU per frame of the same headless game, wasm under node against the native release build: the time of a
# long run less that of a short one, over the frames between (start-up is left out).
cpu_figures() {
  cmake --build "$build" -j "$jobs" --target ferngrit_node
  local node_js="$build/app/ferngrit_node.js" native="${FERNGRIT_NATIVE:-$root/build/web-host/app/ferngrit}"
  if [ ! -x "$native" ]; then
    cmake --build "$root/build/web-host" -j "$jobs" --target ferngrit
  fi
  local assets="$build/app/assets" data
  data="$(mktemp -d)"
  run() {  # WHAT START FRAMES
    local start=$SECONDS t0 t1
    rm -rf "$data"/*
    t0=$(date +%s.%N)
    if [ "$1" = wasm ]; then
      node --no-experimental-fetch "$node_js" --headless --seed 7 --start "$2" --frames "$3" --data-dir "$data" \
        --set "asset_dir=$assets" >/dev/null 2>&1
    else
      "$native" --headless --seed 7 --start "$2" --frames "$3" --data-dir "$data" >/dev/null 2>&1
    fi
    t1=$(date +%s.%N)
    echo "$t0 $t1" | awk '{printf "%.4f", $2 - $1}'
  }
  for start in level:1 sandbox; do
    local line=""
    for what in native wasm; do
      local short long
      short=$(run "$what" "$start" 60)
      long=$(run "$what" "$start" 660)
      line+="$what $(echo "$short $long" | awk '{printf "%.2f", ($2 - $1) * 1000 / 600}') ms/frame  "
    done
    echo "figure: headless CPU per frame, $start at 1280x720: $line"
  done
  rm -rf "$data"
}

case "$stage" in
  unit) unit_tests ;;
  cpu) cpu_figures ;;
  browser) browser_test ;;
  figures) browser_test --figures; cpu_figures ;;
  all)
    rc=0
    unit_tests || rc=1
    browser_test || rc=1
    exit $rc
    ;;
  *) echo "usage: $0 [unit|browser|figures|all]" >&2; exit 2 ;;
esac
