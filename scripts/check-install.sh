#!/usr/bin/env bash
# Runs an installed tree as a player would, from a folder outside the checkout:
#   scripts/check-install.sh ROOT      (ROOT: a DESTDIR staging folder or an unpacked package, holding usr/)
# Checks the files a desktop expects, the --version line, and a short headless level whose screenshot is
# written; the game must find its assets in the installed share folder and keep its files in the XDG folders.
set -euo pipefail
root="$(cd "$1" && pwd)"
checkout="$(cd "$(dirname "$0")/.." && pwd)"
app_id=org.ferngrit.Ferngrit
program="$root/usr/games/ferngrit"
fail() { echo "check-install: $*" >&2; exit 1; }

for f in "$program" \
         "$root/usr/share/games/ferngrit/assets/asset-index.txt" \
         "$root/usr/share/games/ferngrit/assets/fonts/wqy-microhei.ttc" \
         "$root/usr/share/games/ferngrit/assets/fonts/wqy-microhei-LICENSE.txt" \
         "$root/usr/share/applications/$app_id.desktop" \
         "$root/usr/share/metainfo/$app_id.metainfo.xml" \
         "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png" \
         "$root/usr/share/icons/hicolor/128x128/apps/$app_id.png" \
         "$root/usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
  [ -e "$f" ] || fail "missing $f"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
fi

run="$(mktemp -d)"
trap 'rm -rf "$run"' EXIT
case "$run" in "$checkout"/*) fail "the run folder $run is inside the checkout" ;; esac
cd "$run"
export XDG_DATA_HOME="$run/xdg-data" XDG_CONFIG_HOME="$run/xdg-config" XDG_STATE_HOME="$run/xdg-state"

if "$program" --help 2>&1 | grep -q -- '--version'; then
  version="$("$program" --version)"
  echo "check-install: $version"
  [ -n "$version" ] || fail "--version printed nothing"
else
  echo "check-install: this build has no --version option yet; skipping that line"
fi

"$program" --headless --seed 1 --start level:1 --frames 90 --screenshot "$run/level.png" >"$run/out.txt" 2>&1 ||
  { cat "$run/out.txt"; fail "the installed program failed"; }
[ -s "$run/level.png" ] || fail "no screenshot"
grep -q "assets: .*(the installed share folder)" "$run/out.txt" ||
  { grep "assets:" "$run/out.txt" || true; fail "the assets were not found in the installed share folder"; }
grep -q "bundled" "$run/out.txt" || fail "the bundled font was not used"
[ -f "$XDG_DATA_HOME/ferngrit/ferngrit.db" ] || fail "no save in \$XDG_DATA_HOME/ferngrit"
[ -f "$XDG_STATE_HOME/ferngrit/ferngrit.log" ] || fail "no log in \$XDG_STATE_HOME/ferngrit"
echo "check-install: the installed game ran headless from $run and drew level 1"
