#!/usr/bin/env bash
# Builds the Debian packages with CPack and checks them:
#   scripts/package.sh [preset]     (package by default)
#   -> build/<preset>/ferngrit_<version>_<arch>.deb (the program) and ferngrit-data_<version>_all.deb (assets)
# The package preset compiles with Debian's release flags (dpkg-buildflags with every hardening feature:
# stack protector, _FORTIFY_SOURCE=2, full RELRO, BINDNOW, PIE) and must pass lintian without a hardening
# note. Another preset (CI packages its debug tree) is packaged as it was built. scripts/check-install.sh
# runs lintian on the packages and the unpacked files from outside the checkout.
# Install with: sudo apt-get install ./build/package/ferngrit-data_*.deb ./build/package/ferngrit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-package}"
./scripts/install-deps.sh
hardened=0
if [ "$preset" = package ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  ldflags="$(dpkg-buildflags --get LDFLAGS)"
  cmake --preset package -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >/dev/null
  hardened=1
else
  cmake --preset "$preset" >/dev/null
fi
# Only what ships, and the picture for the metainfo (JOBS limits the parallel jobs).
build="build/$preset"
cmake --build "$build" -j "${JOBS:-$(nproc)}" \
      --target ferngrit ferngrit_assets ferngrit_docs ferngrit_screenshot
rm -f "$build"/ferngrit_*.deb "$build"/ferngrit-data_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/ferngrit_*.deb "$build"/ferngrit-data_*.deb)
for deb in "${debs[@]}"; do
  echo "== $deb"
  dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
done
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$unpacked"; done
FERNGRIT_HARDENED="$hardened" FERNGRIT_SCREENSHOT="$build/packaging/screenshots/level-1.png" \
  ./scripts/check-install.sh "$unpacked" "${debs[@]}"
echo "package: ${debs[*]}"
