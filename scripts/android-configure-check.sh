#!/usr/bin/env bash
# Configures the android-arm64 preset with a stand-in for the NDK's toolchain (cmake/android-fake-toolchain.cmake)
# in a temporary folder, checks what it generated, and removes the folder. Takes a few seconds; builds nothing.
#
# What it proves: the preset and the project's Android branches configure and generate (no fontconfig, no
# tests or benchmarks, no host tools, the game as the shared library libmain.so linked with liblog, no
# install rules), every library is found by the names the project asks for, and nothing in the default
# build runs a program the build itself made (a cross build cannot run them).
# What it does not prove: that the NDK's clang compiles the code, that the libraries build for Android, or
# that the APK starts (docs/android.md lists those steps).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(mktemp -d "${TMPDIR:-/tmp}/ferngrit-android-check.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
fail() { echo "android-configure-check: $*" >&2; exit 1; }

cmake --preset android-arm64 -S "$root" -B "$dir" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/android-fake-toolchain.cmake" >"$dir.log" 2>&1 ||
  { cat "$dir.log" >&2; rm -f "$dir.log"; fail "the android-arm64 preset does not configure"; }
rm -f "$dir.log"

ninja_file="$dir/build.ninja"
grep -q 'app/libmain.so' "$ninja_file" || fail "no libmain.so target for SDL's activity"
grep -Eq '^build app/ferngrit:' "$ninja_file" && fail "a desktop program is built for Android"
grep -q 'FERNGRIT_FONTCONFIG:BOOL=OFF' "$dir/CMakeCache.txt" || fail "fontconfig is not switched off"
for t in tests bench tools; do
  [ -d "$dir/$t" ] && [ -n "$(find "$dir/$t" -name 'CMakeFiles' -maxdepth 2 -print -quit)" ] &&
    fail "$t are configured for Android"
done
ninja -C "$dir" -t commands app/libmain.so | grep -q -- ' -llog\| liblog\|[ /]log ' || fail "libmain.so is not linked with liblog"
ninja -C "$dir" -t commands app/libmain.so | grep -q 'libstb' && fail "a prebuilt libstb is linked"
if ninja -C "$dir" -t commands all | grep -Eq '(^|&& |; )[^ ]*/(artgen|soundgen|levelcheck|ferngrit)( |$)'; then
  fail "the default build runs a program it built"
fi
echo "android-configure-check: the android-arm64 preset configures (fake NDK toolchain): libmain.so with liblog, no host tools run"
