#!/usr/bin/env bash
# Checks an installed tree as a packager and a player would, from a folder outside the checkout:
#   scripts/check-install.sh ROOT [PACKAGE.deb ...]
# ROOT: a DESTDIR staging folder or the unpacked packages, holding usr/. With packages, lintian checks them
# first (-EvIL +pedantic): any error or warning not overridden, with a one-line reason, in the package's
# lintian-overrides fails; with FERNGRIT_HARDENED=1 (release builds) so does a missing hardening flag.
# Then the files a desktop expects, the manual page, the --version line, a short headless level whose
# screenshot is written (assets from the installed share folder, files in the XDG folders), the run of a
# program whose assets are gone (exit code 3 and one line naming where it looked), and, where Xvfb and
# xprop are installed, the window's class (the desktop entry's StartupWMClass) and icon.
set -euo pipefail
root="$(cd "$1" && pwd)"
shift
debs=("$@")
checkout="$(cd "$(dirname "$0")/.." && pwd)"
app_id=org.ferngrit.Ferngrit
program="$root/usr/games/ferngrit"
share="$root/usr/share/games/ferngrit/assets"
desktop="$root/usr/share/applications/$app_id.desktop"
fail() { echo "check-install: $*" >&2; exit 1; }

if [ ${#debs[@]} -gt 0 ]; then
  command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh)"
  # Every override says why, on the comment line above it.
  for deb in "${debs[@]}"; do
    package="$(dpkg-deb -f "$deb" Package)"
    overrides="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/lintian/overrides/$package" 2>/dev/null)" ||
      continue
    awk -v p="$package" 'NF && !/^#/ && prev !~ /^# ./ { print "check-install: the override \"" $0 "\" of " p " gives no reason"; bad = 1 }
                         { prev = $0 } END { exit bad }' <<<"$overrides" || exit 1
  done
  report="$(mktemp)"
  lintian -EvIL +pedantic --color never "${debs[@]}" >"$report" 2>&1 || true
  cat "$report"
  bad="$(grep -E '^[EW]: ' "$report" || true)"
  if [ "${FERNGRIT_HARDENED:-0}" = 1 ]; then
    bad+="$(grep -E '^[EWI]: .* hardening-' "$report" || true)"
  fi
  rm -f "$report"
  [ -z "$bad" ] || fail "lintian: $(wc -l <<<"$bad") tags are neither fixed nor explained in a lintian-overrides file:
$bad"
  echo "check-install: lintian passed ${debs[*]}"
fi

for f in "$program" \
         "$share/asset-index.txt" \
         "$share/icon.png" \
         "$share/fonts/wqy-microhei.ttc" \
         "$desktop" \
         "$root/usr/share/metainfo/$app_id.metainfo.xml" \
         "$root/usr/share/man/man6/ferngrit.6.gz" \
         "$root/usr/share/doc/ferngrit/copyright" \
         "$root/usr/share/doc/ferngrit/changelog.gz" \
         "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png" \
         "$root/usr/share/icons/hicolor/128x128/apps/$app_id.png" \
         "$root/usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
  [ -e "$f" ] || [ -L "$f" ] || fail "missing $f"
done
# A package links the font fonts-wqy-microhei installs; a plain install carries the copy and its licence.
font="$share/fonts/wqy-microhei.ttc"
if [ -L "$font" ]; then
  target="$(realpath -m "$(dirname "$font")/$(readlink "$font")")"
  system_font="${target#"$root"}"
  [ "$system_font" = /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ] || fail "the font links to $system_font"
  [ -f "$system_font" ] || fail "the font link needs $system_font (fonts-wqy-microhei)"
  expected_font="$system_font"
else
  [ -f "$share/fonts/wqy-microhei-LICENSE.txt" ] || fail "the bundled font comes without its licence"
  expected_font="bundled"
fi
desktop-file-validate "$desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
wm_class="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
# The picture the build drew for the metainfo has the size the metainfo gives.
if [ -n "${FERNGRIT_SCREENSHOT:-}" ]; then
  metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
  [ -s "$FERNGRIT_SCREENSHOT" ] || fail "the build drew no screenshot at $FERNGRIT_SCREENSHOT"
  read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$FERNGRIT_SCREENSHOT")
  size="$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))x$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))"
  grep -q "<image type=\"source\" width=\"${size%x*}\" height=\"${size#*x}\">https://.*/level-1.png</image>" \
    "$metainfo" || fail "the metainfo's screenshot is not the $size picture the build drew"
  echo "check-install: the metainfo's screenshot is the game's own $size picture of level 1"
fi
# The manual page renders without a warning.
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/ferngrit.6.gz" 2>&1 >/dev/null)"
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"

run="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT
case "$run" in "$checkout"/*) fail "the run folder $run is inside the checkout" ;; esac
cd "$run"
export XDG_DATA_HOME="$run/xdg-data" XDG_CONFIG_HOME="$run/xdg-config" XDG_STATE_HOME="$run/xdg-state"

version="$("$program" --version)"
echo "check-install: $version"
[ -n "$version" ] || fail "--version printed nothing"

"$program" --headless --seed 1 --start level:1 --frames 90 --screenshot "$run/level.png" >"$run/out.txt" 2>&1 ||
  { cat "$run/out.txt"; fail "the installed program failed"; }
[ -s "$run/level.png" ] || fail "no screenshot"
grep -q "assets: .*(the installed share folder)" "$run/out.txt" ||
  { grep "assets:" "$run/out.txt" || true; fail "the assets were not found in the installed share folder"; }
if [ "$expected_font" = bundled ]; then
  grep -q "text: font .*bundled" "$run/out.txt" || fail "the bundled font was not used"
else
  grep -q "text: font .*wqy-microhei" "$run/out.txt" || { grep "text:" "$run/out.txt"; fail "no font was used"; }
fi
[ -f "$XDG_DATA_HOME/ferngrit/ferngrit.db" ] || fail "no save in \$XDG_DATA_HOME/ferngrit"
[ -f "$XDG_STATE_HOME/ferngrit/ferngrit.log" ] || fail "no log in \$XDG_STATE_HOME/ferngrit"
echo "check-install: the installed game ran headless from $run and drew level 1"

# The program without its assets beside or above it: exit code 3 and one line naming every place.
mkdir -p "$run/moved/games"
cp "$program" "$run/moved/games/ferngrit"
status=0
"$run/moved/games/ferngrit" --headless --frames 5 >"$run/moved.txt" 2>&1 || status=$?
[ "$status" = 3 ] || { cat "$run/moved.txt"; fail "without its assets the program ended with $status, not 3"; }
[ "$(grep -c "no asset folder found (looked in $run/moved/games/assets (next to the program), $run/moved/share/games/ferngrit/assets (the installed share folder))" "$run/moved.txt")" = 1 ] ||
  { cat "$run/moved.txt"; fail "without its assets the program did not say where it looked, once"; }
echo "check-install: without its assets the program stops with code 3 and says where it looked"

# In a window on a virtual display: its class is the entry's StartupWMClass and it has an icon.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
  display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  window=""
  for _ in $(seq 50); do
    sleep 0.2
    DISPLAY="$display" xwininfo -root >/dev/null 2>&1 && break
  done
  DISPLAY="$display" SDL_AUDIODRIVER=dummy "$program" --frames 600 >"$run/window.txt" 2>&1 &
  game_pid=$!
  for _ in $(seq 100); do
    sleep 0.2
    tree="$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null || true)"
    window="$(awk '/"Ferngrit"/ { print $1; exit }' <<<"$tree")"
    [ -n "$window" ] && break
  done
  if [ -z "$window" ]; then
    kill "$game_pid" 2>/dev/null || true
    cat "$run/window.txt"
    fail "no game window appeared on the virtual display"
  fi
  class="$(DISPLAY="$display" xprop -id "$window" WM_CLASS)"
  # The icon is set once the assets are open, a moment after the window appears.
  for _ in $(seq 50); do
    icon="$(DISPLAY="$display" xprop -id "$window" -notype _NET_WM_ICON 2>&1 || true)"
    icon="${icon:0:120}"
    case "$icon" in *"not found"*) sleep 0.1 ;; *) break ;; esac
  done
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  echo "check-install: $class; ${icon:0:40}..."
  [ "$class" = "WM_CLASS(STRING) = \"ferngrit\", \"$wm_class\"" ] ||
    fail "the window's class is not the desktop entry's StartupWMClass ($wm_class)"
  case "$icon" in *"_NET_WM_ICON"*"128 x 128"* | *"_NET_WM_ICON = 128, 128"*) ;;
    *) fail "the window has no 128 px icon: $icon" ;; esac
  echo "check-install: the window's class matches the desktop entry and it shows its icon"
else
  echo "check-install: no Xvfb, xprop or xwininfo: the window's class and icon are not checked"
fi
