#!/usr/bin/env bash
# Builds the whole project for aarch64 Linux with clang against a sysroot of Debian's arm64 -dev packages,
# runs every test under qemu-aarch64 and takes a level screenshot to compare with the x86_64 build's.
#
#   scripts/cross-arm64.sh [sysroot|configure|build|test|shot|all]   (all by default)
#
# Everything goes under build/cross-arm64 (or $FERNGRIT_CROSS_DIR); CXXFLAGS at the first configure add flags. The packages are fetched with apt through
# a private configuration in that folder (its own sources, lists, cache and an empty dpkg status), so the
# system's apt setup and installed packages are never touched. Needs clang, lld, qemu-user and dpkg-deb on
# the host (apt-get install clang lld qemu-user; CI needs none of them). Slow: run by hand, not in CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${FERNGRIT_CROSS_DIR:-$root/build/cross-arm64}"
apt_dir="$work/apt"
sysroot="$work/sysroot"
build="${FERNGRIT_CROSS_BUILD:-$work/build}"   # another folder keeps a second build (other CXXFLAGS)
jobs="${JOBS:-4}"
stage="${1:-all}"

packages=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libstb-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libspdlog-dev libfmt-dev libcli11-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

step() { echo "== cross-arm64: $*"; }

for tool in clang clang++ ld.lld qemu-aarch64 dpkg-deb apt-get cmake ninja; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "cross-arm64: $tool is missing (apt-get install clang lld qemu-user cmake ninja-build)" >&2; exit 1; }
done

make_sysroot() {
  # The sysroot is made again when the package list changes.
  if [ -f "$sysroot/.complete" ] && [ "$(cat "$sysroot/.complete")" = "${packages[*]}" ]; then
    step "sysroot already in $sysroot"
    return
  fi
  step "fetching arm64 packages through a private apt configuration in $apt_dir"
  mkdir -p "$apt_dir"/{lists/partial,archives/partial,etc/preferences.d,etc/apt.conf.d,state}
  : >"$apt_dir/state/status"
  cat >"$apt_dir/etc/sources.list" <<'EOF'
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc "$apt_dir/etc";
Dir::Etc::sourcelist "$apt_dir/etc/sources.list";
Dir::Etc::sourceparts "-";
Dir::Etc::parts "$apt_dir/etc/apt.conf.d";
Dir::Etc::preferencesparts "$apt_dir/etc/preferences.d";
Dir::State "$apt_dir/state";
Dir::State::lists "$apt_dir/lists";
Dir::State::status "$apt_dir/state/status";
Dir::Cache "$apt_dir/cache";
Dir::Cache::archives "$apt_dir/archives";
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
APT::Sandbox::User "root";
Debug::NoLocking "true";
EOF
  export APT_CONFIG="$apt_dir/apt.conf"
  apt-get update -q
  # With an empty status every dependency down to libc6 is fetched, which is what a sysroot needs.
  apt-get install -y -q --download-only "${packages[@]}"
  unset APT_CONFIG

  step "unpacking $(ls "$apt_dir"/archives/*.deb | wc -l) packages into $sysroot"
  rm -rf "$sysroot"
  mkdir -p "$sysroot/usr/lib" "$sysroot/usr/bin" "$sysroot/usr/sbin"
  # Debian 12 is merged-/usr: /lib, /bin and /sbin are links into /usr.
  ln -s usr/lib "$sysroot/lib"
  ln -s usr/bin "$sysroot/bin"
  ln -s usr/sbin "$sysroot/sbin"
  for deb in "$apt_dir"/archives/*.deb; do
    dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$sysroot"
  done
  # Absolute links (libfoo.so -> /lib/...) must point into the sysroot, not at the host.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  echo "${packages[*]}" >"$sysroot/.complete"
}

configure() {
  step "configuring $build"
  mkdir -p "$build"
  cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_SYSROOT "$sysroot")
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH "$sysroot")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "$sysroot")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "$sysroot")
set(ENV{PKG_CONFIG_LIBDIR} "$sysroot/usr/lib/aarch64-linux-gnu/pkgconfig:$sysroot/usr/share/pkgconfig")
EOF
  # Warnings are reported but do not stop the build (the clang preset of CI holds the line on those);
  # FERNGRIT_WERROR=ON makes them errors here too.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFERNGRIT_WERROR="${FERNGRIT_WERROR:-OFF}" \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake"
}

build_all() {
  step "building with $jobs jobs"
  local start=$SECONDS
  cmake --build "$build" -j "$jobs" 2>&1 | tee "$work/build.log"
  step "$(grep -c 'warning:' "$work/build.log" || true) compiler warnings (listed in $work/build.log)"
  step "built in $((SECONDS - start)) s"
}

run_tests() {
  step "running the tests under qemu-aarch64"
  local start=$SECONDS
  export QEMU_LD_PREFIX="$sysroot"
  # Emulated code is some ten times slower: give every test more time.
  local rc=0
  ctest --test-dir "$build" -j "$jobs" --timeout 1500 --output-on-failure >"$work/ctest.log" 2>&1 || rc=$?
  grep -E "tests passed|\(Failed\)|\(Timeout\)|Not Run" "$work/ctest.log" || true
  step "tests ran in $((SECONDS - start)) s (the whole output is in $work/ctest.log)"
  return $rc
}

shot() {
  step "level screenshot on aarch64 and on x86_64"
  export QEMU_LD_PREFIX="$sysroot"
  local args=(--headless --seed 7 --start level:1 --frames 120 --data-dir "$work/shot-data")
  rm -rf "$work/shot-data"
  qemu-aarch64 -L "$sysroot" "$build/app/ferngrit" "${args[@]}" --screenshot "$work/level1-arm64.png"
  local host="$root/build/debug/app/ferngrit"
  if [ -x "$host" ]; then
    rm -rf "$work/shot-data"
    "$host" "${args[@]}" --screenshot "$work/level1-x86_64.png"
    if cmp -s "$work/level1-arm64.png" "$work/level1-x86_64.png"; then
      step "the two screenshots are the same bytes"
    else
      step "the screenshots differ: compare $work/level1-arm64.png and $work/level1-x86_64.png"
    fi
  else
    step "no x86_64 build at $host to compare with"
  fi
}

case "$stage" in
  sysroot) make_sysroot ;;
  configure) configure ;;
  build) build_all ;;
  test) run_tests ;;
  shot) shot ;;
  all)
    make_sysroot
    configure
    build_all
    tests_rc=0
    run_tests || tests_rc=$?
    shot
    exit $tests_rc
    ;;
  *) echo "usage: $0 [sysroot|configure|build|test|shot|all]" >&2; exit 2 ;;
esac
