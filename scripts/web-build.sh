#!/usr/bin/env bash
# Builds Ferngrit for the web (WebAssembly) with Debian's emscripten, into build/web/site/.
#
#   scripts/web-build.sh [tools|deps|host|configure|build|all]   (all by default)
#
# Every library comes from Debian's own sources (apt-get source through a private apt configuration under
# the dependency folder, as scripts/cross-arm64.sh does for arm64), compiled with emcc into a prefix. Each
# library is built again only when its recipe below, its source version or the compiler changes.
#
#   FERNGRIT_WEB_DEPS=DIR   where the sources and the prefix live (default build/web-deps); point a fresh
#                           clone at an existing one to skip the 20 minutes of library builds
#   JOBS=N                  parallel jobs (default 4)
#
# Needs root (or sudo) for the apt installs of emscripten, chromium and the build tools.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${FERNGRIT_WEB_DEPS:-$root/build/web-deps}"
apt_dir="$deps/apt"
src="$deps/src"
prefix="$deps/prefix"
jobs="${JOBS:-4}"
stage="${1:-all}"
# Debian's node-acorn lives where node 20 does not look.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

step() { echo "== web-build: $*"; }

host_packages=(emscripten chromium nodejs cmake ninja-build pkg-config dpkg-dev tcl xz-utils brotli gzip python3 fonttools
  fonts-wqy-microhei)

install_tools() {
  local missing=()
  for p in "${host_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && { step "host tools present"; return; }
  step "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

# --- sources, through a private apt configuration (the system's apt is left alone) -------------------------
apt_private() {
  mkdir -p "$apt_dir"/{lists/partial,archives/partial,etc/preferences.d,etc/apt.conf.d,state}
  [ -f "$apt_dir/state/status" ] || : >"$apt_dir/state/status"
  cat >"$apt_dir/etc/sources.list" <<'SRC'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
SRC
  cat >"$apt_dir/apt.conf" <<CONF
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
APT::Sandbox::User "root";
Debug::NoLocking "true";
CONF
  if [ ! -f "$apt_dir/.updated" ]; then
    APT_CONFIG="$apt_dir/apt.conf" apt-get update -q
    touch "$apt_dir/.updated"
  fi
}

# The unpacked source folder of a Debian source package (fetched once per version).
source_dir() {
  local pkg="$1" ver
  ver="$(APT_CONFIG="$apt_dir/apt.conf" apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2; exit}')"
  [ -n "$ver" ] || { echo "web-build: no source package $pkg" >&2; exit 1; }
  local dir="$src/$pkg-$ver"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$src/get-$pkg"
    mkdir -p "$src/get-$pkg"
    (cd "$src/get-$pkg" && APT_CONFIG="$apt_dir/apt.conf" apt-get source -q "$pkg=$ver" >&2)
    local unpacked
    unpacked="$(find "$src/get-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    mv "$unpacked" "$dir"
    rm -rf "$src/get-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

emcc_version() { emcc --version 2>/dev/null | head -n1; }

# Runs build_NAME for a source package unless its stamp (recipe, source version, compiler) is current.
library() {
  local name="$1" pkg="$2"
  local dir stamp want
  dir="$(source_dir "$pkg")"
  want="$(printf '%s\n%s\n%s\n' "$(declare -f "build_$name")" "$dir" "$(emcc_version)" | sha256sum | cut -c1-16)"
  stamp="$prefix/.stamps/$name"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    step "$name up to date"
    return
  fi
  step "building $name from $(basename "$dir")"
  local start=$SECONDS
  rm -rf "$deps/obj/$name"
  mkdir -p "$deps/obj/$name" "$prefix/.stamps"
  (cd "$dir" && "build_$name" "$dir" "$deps/obj/$name") >"$deps/obj/$name.log" 2>&1 ||
    { tail -n 40 "$deps/obj/$name.log" >&2; echo "web-build: $name failed (log: $deps/obj/$name.log)" >&2; exit 1; }
  echo "$want" >"$stamp"
  step "$name built in $((SECONDS - start)) s"
}

cmake_lib() {  # SOURCE BUILD [cmake args...]
  local s="$1" b="$2"
  shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@"
  cmake --build "$b" -j "$jobs"
  cmake --install "$b"
}

build_sdl2() {
  cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
build_freetype() {
  cmake_lib "$1" "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
build_sdl2_image() {
  cmake_lib "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_TESTS=OFF
  # PNG is read by stb inside the library: the installed configuration must not look for libpng or libjpeg.
  find "$prefix/lib/cmake/SDL2_image" -name '*.cmake' -exec sed -i -E \
    -e 's/^( *)(find_dependency|find_package)\((PNG|JPEG)[^)]*\)/\1# \2(\3) not needed (stb)/' \
    -e 's/set\(SDL2IMAGE_(PNG|JPG) +ON\)/set(SDL2IMAGE_\1 OFF)/' {} +
}
build_sdl2_ttf() {
  cmake_lib "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_sdl2_mixer() {
  cmake_lib "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
}
build_box2d() {
  cmake_lib "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_fmt() {
  cmake_lib "$1" "$2" -DFMT_TEST=OFF -DFMT_DOC=OFF
}
build_spdlog() {
  cmake_lib "$1" "$2" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
    -DSPDLOG_NO_THREAD_ID=ON
}
build_json() {
  cmake_lib "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
build_cli11() {
  cmake_lib "$1" "$2" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
}
build_gtest() {
  cmake_lib "$1" "$2" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
}
build_stb() {
  # Header-only upstream; Debian's libstb also carries the implementations, which are compiled here.
  mkdir -p "$prefix/include/stb" "$prefix/lib/pkgconfig"
  cp "$1"/stb_*.h "$prefix/include/stb/"
  cat >"$2/stb.c" <<'C'
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_PERLIN_IMPLEMENTATION
#include "stb_perlin.h"
C
  emcc -O2 -I"$prefix/include/stb" -c "$2/stb.c" -o "$2/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$2/stb.o"
  cat >"$prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$prefix
Name: stb
Description: stb single-file libraries
Version: 0
Cflags: -I\${prefix}/include/stb
Libs: -L\${prefix}/lib -lstb
PC
}
build_sqlite() {
  # The amalgamation is made on the host (tclsh), then compiled alone: one thread, no extensions.
  mkdir -p "$2/host"
  (cd "$2/host" && "$1/configure" --disable-tcl >/dev/null && make sqlite3.c sqlite3.h)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$2/host/sqlite3.c" -o "$2/sqlite3.o"
  mkdir -p "$prefix/include" "$prefix/lib"
  emar rcs "$prefix/lib/libsqlite3.a" "$2/sqlite3.o"
  cp "$2/host/sqlite3.h" "$1/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$2/host/sqlite3.h" "$prefix/include/"
}
build_openssl() {
  # libcrypto alone: no assembly, threads, sockets, engines or shared objects.
  cp -a "$1/." "$2/"
  cd "$2"
  CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-sock no-tests no-afalgeng no-ui-console --prefix="$prefix" --libdir=lib
  make -j "$jobs" build_generated
  make -j "$jobs" libcrypto.a
  mkdir -p "$prefix/include/openssl" "$prefix/lib"
  cp include/openssl/*.h "$prefix/include/openssl/"
  cp libcrypto.a "$prefix/lib/"
}

build_deps() {
  command -v emcc >/dev/null || { echo "web-build: emcc is missing (run: $0 tools)" >&2; exit 1; }
  apt_private
  mkdir -p "$prefix"
  library sdl2 libsdl2
  library freetype freetype
  library sdl2_image libsdl2-image
  library sdl2_ttf libsdl2-ttf
  library sdl2_mixer libsdl2-mixer
  library box2d box2d
  library fmt fmtlib
  library spdlog spdlog
  library json nlohmann-json3
  library cli11 cli11
  library gtest googletest
  library stb libstb
  library sqlite sqlite3
  library openssl openssl
}

# The icons are drawn by the art generator, a host program: built alone in build/web-host.
host_artgen() {
  step "building the art generator for the host (build/web-host)"
  "$root/scripts/install-deps.sh" >/dev/null
  cmake -S "$root" -B "$root/build/web-host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFERNGRIT_BUILD_TESTS=OFF \
    -DFERNGRIT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/build/web-host" -j "$jobs" --target artgen
}

configure() {
  step "configuring build/web"
  cmake --preset web -DFERNGRIT_WEB_PREFIX="$prefix" -DFERNGRIT_HOST_ARTGEN="$root/build/web-host/tools/content/artgen" \
    -DFERNGRIT_WERROR="${FERNGRIT_WERROR:-ON}"
}

build_site() {
  step "building the site with $jobs jobs"
  cmake --build "$root/build/web" -j "$jobs" --target ferngrit_site
  step "site in $root/build/web/site:"
  (cd "$root/build/web/site" && for f in $(find . -type f | sort); do
     printf '   %-30s %9d bytes %9d gzip -9 %9d brotli\n' "$f" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)" \
       "$(brotli -c -q 11 "$f" | wc -c)"
   done)
}

case "$stage" in
  tools) install_tools ;;
  deps) build_deps ;;
  configure) configure ;;
  build) build_site ;;
  host) host_artgen ;;
  all) install_tools; build_deps; host_artgen; configure; build_site ;;
  *) echo "usage: $0 [tools|deps|host|configure|build|all]" >&2; exit 2 ;;
esac
