#!/usr/bin/env bash
# Records the real game's sound: level 1 played in a window on a virtual display by an input script
# (walk, break a log, pick up, jump, strike, win), the mixer's output written by SDL's disk audio driver.
# Three takes of the same play: the mix, the effects alone and the music alone. Then measures the mix and
# each music loop (soundgen --report), lists each effect against the music (soundgen --events) and draws
# spectrograms.
#   scripts/record-sound.sh [BUILD_DIR] [OUT_DIR]   (default build/debug, BUILD_DIR/sound-review)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/debug}")
out=$(realpath -m "${2:-$build/sound-review}")
"$root/scripts/install-deps.sh" sox xvfb xauth
for exe in app/ferngrit tools/content/soundgen; do
  [ -x "$build/$exe" ] || { echo "record-sound: build $build/$exe first" >&2; exit 1; }
done
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One take into $out/NAME.wav. The device opens at 44.1 kHz, 16-bit stereo; the disk driver writes those
# samples as they are mixed, at the pace of real time, so the game and its sound keep time as a player
# hears them.
take() {
  local name=$1; shift
  rm -rf "$data"/* "$out/$name.raw"
  (cd "$out" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/app/ferngrit" --data-dir "$data" --start level:1 --set guide=false --set developer_keys=true \
    --set audio_driver=disk "$@" --script "$root/tests/game/audio/scripts/play_for_recording.json" --frames 1150) \
    >"$out/$name.log" 2>&1 || { echo "record-sound: the game failed; see $out/$name.log" >&2; exit 1; }
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/$name.raw" "$out/$name.wav"
  rm -f "$out/$name.raw"
}
take mix
take effects --set music_volume=0
take music --set effects_volume=0
grep -m1 "audio:" "$out/mix.log" || true

{
  "$build/tools/content/soundgen" --report "$out/mix.wav" "$out/music.wav" "$root"/assets/sounds/music_*.wav
  echo
  "$build/tools/content/soundgen" --events "$out/effects.wav" --against "$out/music.wav"
} | tee "$out/report.txt"
for f in "$out/mix.wav" "$out/effects.wav" "$root"/assets/sounds/music_*.wav; do
  name=$(basename "$f" .wav)
  sox "$f" -n remix - spectrogram -x 1600 -y 513 -z 90 -t "$name" -o "$out/$name.png"
done
echo "record-sound: $out: the takes, report.txt and a spectrogram per file"
