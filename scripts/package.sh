#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it:
#   scripts/package.sh [preset]     (release by default) -> build/<preset>/ferngrit_<version>_<arch>.deb
# The package's files are unpacked into a staging root and run from outside the checkout
# (scripts/check-install.sh). Install it with: sudo apt-get install ./build/release/ferngrit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
# Only what ships (JOBS limits the parallel jobs).
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" --target ferngrit ferngrit_assets ferngrit_icons
build="build/$preset"
rm -f "$build"/ferngrit_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/ferngrit_*.deb)"
echo "== $deb"
dpkg-deb --info "$deb"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
./scripts/check-install.sh "$unpacked"
echo "package: $deb"
