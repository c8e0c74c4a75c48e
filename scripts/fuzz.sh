#!/usr/bin/env bash
# Runs one fuzz target (or all) for a number of seconds each, in the clang sanitizer build:
#   scripts/fuzz.sh TARGET SECONDS      e.g. scripts/fuzz.sh map_data 600
#   scripts/fuzz.sh all SECONDS         every target in turn (what CI does, with a short time)
# Targets: the files fuzz/*.cpp (user_record, map_data, tables, templates, policy, input_script, settings,
# crypto). The corpus starts from the committed assets and fuzz/seeds/TARGET, and grows in
# build/asan/fuzz/corpus/TARGET between runs. A crash, sanitizer report, leak or slow input fails the run
# and leaves the input in build/asan/fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET|all SECONDS}"
seconds="${2:?usage: scripts/fuzz.sh TARGET|all SECONDS}"
build=build/asan
work="$build/fuzz"

if [ "$target" = all ]; then
  status=0
  for src in fuzz/*.cpp; do
    name="$(basename "$src" .cpp)"
    [ "$name" = FuzzSupport ] && continue
    "$0" "$name" "$seconds" || status=1
  done
  exit $status
fi

[ -f "fuzz/$target.cpp" ] || { echo "fuzz: no target '$target' (fuzz/$target.cpp)" >&2; exit 2; }
if [ ! -x "$build/fuzz/fuzz_$target" ] || [ "${FUZZ_REBUILD:-1}" = 1 ]; then
  cmake --preset asan -DFERNGRIT_WERROR="${FERNGRIT_WERROR:-ON}" >/dev/null
  cmake --build --preset asan -j "$(nproc)" --target "fuzz_$target" >/dev/null
fi

corpus="$work/corpus/$target"
artifacts="$work/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
[ -d "fuzz/seeds/$target" ] && cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true

# A seed with one selector byte in front: tables and policy pick their reader with the first byte.
seed_with_byte() {  # byte file name
  { printf "\\$(printf '%03o' "$1")"; cat "$2"; } > "$corpus/$3"
}
case "$target" in
  tables)
    i=0
    for t in ItemConfigs ItemCompositeConfigs ItemDropConfigs OrganismDropConfigs LevelRewardConfig \
             MapMineConfigs GrowthConfig BlockGrowthConfig BirthConfig SkinConfigs TurntableConfigs; do
      seed_with_byte $i "assets/tables/$t.json" "table-$t"; i=$((i + 1))
    done
    i=12
    for t in SandBoxTreasureConfigs language; do seed_with_byte $i "assets/tables/$t.json" "table-$t"; i=$((i + 1)); done
    i=14
    for r in BlockAssetConfigs OrganismAssetConfigs PoolObjectAssetConfigs SkinAssetConfigs TurntableAssetConfigs; do
      seed_with_byte $i "assets/records/$r.json" "record-$r"; i=$((i + 1))
    done
    seed_with_byte 19 assets/maps/legend.json legend
    for m in assets/maps/Map_*.txt; do seed_with_byte 20 "$m" "map-$(basename "$m")"; done
    ;;
  templates)
    find assets/templates -name '*.json' | while read -r f; do cp "$f" "$corpus/template-$(echo "$f" | tr / _)"; done
    ;;
  settings)
    cp settings.ini "$corpus/settings.ini"
    ;;
esac

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== fuzz $target for ${seconds}s"
"$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" 2>"$work/$target.log" || {
  tail -60 "$work/$target.log" >&2
  echo "fuzz: $target failed; the input is in $artifacts/" >&2
  exit 1
}
grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$work/$target.log" | tail -2 || true
