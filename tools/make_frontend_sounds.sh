#!/usr/bin/env bash
# Writes the front end's sounds under content/resources/frontend/sounds/ with sox (Ogg Vorbis,
# mono, 22,050 Hz), then checks that each decodes and is as long as it should be:
#   MenuClick.ogg   the menus' click ("SFX MenuClick"): a short bright tick
#   MusicTheme.ogg  the menu's looping tune ("Music Theme"): a plucked melody over a bass line,
#                   eight bars of 120 beats a minute, ending where it begins so that it loops
#   XPGain.ogg      the stats screens' experience count ("SFX XPGain", looped while it counts):
#                   a second of rising blips that starts over seamlessly
#   LevelUp.ogg     the stats screens' level-up ("VO LevelUp"): the commentator (espeak-ng) cheers
#                   "Level up!"
#   Splat.ogg       the canvas stats screen's splat under its upgrade dialogues and screen switches
# Run from the repository root: tools/make_frontend_sounds.sh. The outputs are committed, so
# builds never need sox.
set -euo pipefail
out=content/resources/frontend/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=(-r 22050 -c 1)

sox -n "${rate[@]}" "$out/MenuClick.ogg" synth 0.07 square 1400 synth 0.07 sine amod 90 \
  fade 0 0.07 0.05 gain -6

# One note: a name (C4, E5, ...) or "-" for a rest, for `beats` quarter notes of 0.5 s.
note() { # file kind pitch beats
  local len
  len=$(awk "BEGIN { print $4 * 0.5 }")
  if [ "$3" = "-" ]; then
    sox -n "${rate[@]}" "$1" trim 0 "$len"
  else
    sox -n "${rate[@]}" "$1" synth "$len" "$2" "$3" fade 0.005 "$len" 0.08 gain -3
  fi
}
melody=(E4 1 G4 1 A4 1 G4 1  E4 1 D4 1 C4 2  E4 1 G4 1 A4 1 C5 1  B4 2 G4 2
        A4 1 G4 1 E4 1 G4 1  A4 1 G4 1 E4 2  D4 1 E4 1 G4 1 E4 1  C4 2 - 2)
bass=(C3 4 A2 4 F2 4 G2 4 C3 4 A2 4 F2 4 G2 2 C3 2)
build() { # out kind pairs...
  local file=$1 kind=$2 i=0 parts=()
  shift 2
  while [ $# -gt 0 ]; do
    note "$tmp/$kind$i.wav" "$kind" "$1" "$2"
    parts+=("$tmp/$kind$i.wav")
    i=$((i + 1))
    shift 2
  done
  sox "${parts[@]}" "$file"
}
build "$tmp/melody.wav" pluck "${melody[@]}"
build "$tmp/bass.wav" triangle "${bass[@]}"
sox -m -v 0.8 "$tmp/melody.wav" -v 0.5 "$tmp/bass.wav" "${rate[@]}" "$out/MusicTheme.ogg" gain -n -4

# Eight blips a second climbing an octave, each faded in and out so the loop has no click.
blips=()
for i in 0 1 2 3 4 5 6 7; do
  sox -n "${rate[@]}" "$tmp/blip$i.wav" synth 0.125 sine "$((600 + i * 75))" fade 0.01 0.125 0.04 gain -9
  blips+=("$tmp/blip$i.wav")
done
sox "${blips[@]}" "$out/XPGain.ogg"

espeak-ng -v en-us+m3 -p 70 -s 150 -w "$tmp/levelup.wav" "Level up!"
sox "$tmp/levelup.wav" "${rate[@]}" "$out/LevelUp.ogg" silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse \
  pad 0.02 0.06 gain -n -3

sox -n "${rate[@]}" "$out/Splat.ogg" synth 0.18 brownnoise lowpass 900 fade 0 0.18 0.14 gain -n -6

check() { # file min max (seconds)
  local length
  length=$(sox --i -D "$1") || { echo "$1 does not decode" >&2; exit 1; }
  awk "BEGIN { exit !($length >= $2 && $length <= $3) }" || { echo "$1 is $length s long" >&2; exit 1; }
}
check "$out/MenuClick.ogg" 0.05 0.1
check "$out/MusicTheme.ogg" 15.9 16.1
check "$out/XPGain.ogg" 0.99 1.01
check "$out/LevelUp.ogg" 0.3 2
check "$out/Splat.ogg" 0.15 0.2
