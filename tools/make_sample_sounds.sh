#!/usr/bin/env bash
# Makes the sound tester's clips (the demo scene "DemoSound") into content/resources/samples/sounds/
# and checks them. A sound event's name with its spaces turned into "_" names its clip:
#   SFX_CardBoardBox_Hit.ogg         a dull hollow thump
#   SFX_Cloth_Hit.ogg                a soft swish
#   SFX_Coffee_Table_Break_Hit.ogg   a crack, then splinters falling
#   Tobbin_Idle.ogg                  Tobbin hums to himself (espeak-ng)
#   Tobbin_Screams.ogg               Tobbin screams, shaking (espeak-ng)
#   Tobbin_Hey_Its_Tobbin.ogg        "Hey! It's Tobbin!" (espeak-ng)
#   Music_Background.ogg             a looping tune of exactly 8 s (four bars at 120 beats a minute)
# Every clip is Ogg Vorbis, mono, 22,050 Hz.
#
# Run from the repository root: `tools/make_sample_sounds.sh` (make all, then check) or
# `tools/make_sample_sounds.sh --check`. The clips are committed, so builds never need espeak-ng
# or sox.
set -euo pipefail

OUT=content/resources/samples/sounds
RATE=22050
CLIPS=(SFX_CardBoardBox_Hit SFX_Cloth_Hit SFX_Coffee_Table_Break_Hit Tobbin_Idle Tobbin_Screams
       Tobbin_Hey_Its_Tobbin Music_Background)
LOOP_CLIP=Music_Background
LOOP_LENGTH=8.0

die() { echo "make_sample_sounds: $*" >&2; exit 1; }

for tool in espeak-ng sox soxi; do
    command -v "$tool" >/dev/null || die "needs $tool"
done
[ -d content/resources ] || die "run from the repository root"

check() {
    local problems=() name f dur
    for name in "${CLIPS[@]}"; do
        f="$OUT/$name.ogg"
        if [ ! -f "$f" ]; then problems+=("$name.ogg is missing"); continue; fi
        [ "$(soxi -r "$f" 2>/dev/null)" = "$RATE" ] || problems+=("$name.ogg does not play at $RATE Hz")
        [ "$(soxi -c "$f" 2>/dev/null)" = 1 ] || problems+=("$name.ogg is not mono")
        dur=$(soxi -D "$f")
        awk -v d="$dur" 'BEGIN { exit !(d > 0.05) }' || problems+=("$name.ogg lasts only $dur s")
        sox "$f" -n stat 2>/dev/null || problems+=("$name.ogg does not decode to its end")
    done
    dur=$(soxi -D "$OUT/$LOOP_CLIP.ogg" 2>/dev/null || echo 0)
    awk -v d="$dur" -v w="$LOOP_LENGTH" 'BEGIN { exit !(d > w - 0.01 && d < w + 0.01) }' ||
        problems+=("$LOOP_CLIP.ogg loops at $dur s, not $LOOP_LENGTH")
    if [ ${#problems[@]} -gt 0 ]; then
        printf 'make_sample_sounds: %s\n' "${problems[@]}" >&2
        exit 1
    fi
    echo "sample sounds: ${#CLIPS[@]} clips checked"
}

if [ "${1:-}" = "--check" ]; then check; exit 0; fi
[ $# -eq 0 ] || die "usage: tools/make_sample_sounds.sh [--check]"

W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
rm -rf "$OUT"
mkdir -p "$OUT"

# tone OUT "SECONDS WAVE [FREQUENCY]" [EFFECTS...]: a quiet synthesised clip (emit brings it up).
tone() {
    local o=$1 wave=$2
    shift 2
    # shellcheck disable=SC2086  # the wave is several words on purpose
    sox -R -n -r $RATE -c 1 -b 16 "$W/$o.wav" synth $wave vol 0.25 "$@"
}
# emit CLIP IN [EFFECTS...]: the finished clip, its peak at -2 dB.
emit() {
    local clip=$1 in=$2
    shift 2
    sox -R "$W/$in.wav" -r $RATE -c 1 -C 2 "$OUT/$clip.ogg" "$@" gain -n -2
}
# say OUT PITCH SPEED TEXT: Tobbin's voice, silence trimmed.
say() {
    espeak-ng -v en-us+m4 -p "$2" -s "$3" -w "$W/raw.wav" "$4"
    sox -R "$W/raw.wav" "$W/$1.wav" vol 0.4 silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse pad 0.02 0.06
}

# ---- effects --------------------------------------------------------------------------------
tone box "0.35 sine 90-55" fade q 0.003 0.35 0.3
tone boxnoise "0.12 brownnoise" fade q 0.002 0.12 0.1
sox -R -m "$W/box.wav" -v 0.6 "$W/boxnoise.wav" "$W/box2.wav"
emit SFX_CardBoardBox_Hit box2 lowpass 900

tone cloth "0.3 pinknoise" fade q 0.05 0.3 0.2 highpass 800 lowpass 4000
emit SFX_Cloth_Hit cloth

tone crack "0.08 whitenoise" fade q 0.001 0.08 0.06
tone splinter "0.6 brownnoise" tremolo 23 80 fade q 0.01 0.6 0.5 highpass 300
sox -R "$W/crack.wav" "$W/splinter.wav" "$W/table.wav"
emit SFX_Coffee_Table_Break_Hit table

# ---- Tobbin ---------------------------------------------------------------------------------
say idle 45 130 "Hmm hmm hmm. Dum de dum."
emit Tobbin_Idle idle
say scream 80 70 "Waaaaaaah!"
sox -R "$W/scream.wav" "$W/scream2.wav" tremolo 8 40
emit Tobbin_Screams scream2
say hey 55 160 "Hey! It's Tobbin!"
emit Tobbin_Hey_Its_Tobbin hey

# ---- music: four bars of 120 beats a minute, melody over a bass, ending where it began ------
# note OUT WAVE NAME BEATS: a quarter note is 0.5 s; "-" is a rest.
note() {
    local len
    len=$(awk -v b="$4" 'BEGIN { print b * 0.5 }')
    if [ "$3" = "-" ]; then
        sox -R -n -r $RATE -c 1 -b 16 "$W/$1.wav" trim 0 "$len"
    else
        sox -R -n -r $RATE -c 1 -b 16 "$W/$1.wav" synth "$len" "$2" "$3" fade 0.005 "$len" 0.08 vol 0.25
    fi
}
line() { # OUT WAVE NAME BEATS ...
    local o=$1 wave=$2 i=0 parts=()
    shift 2
    while [ $# -gt 0 ]; do
        note "${o}_$i" "$wave" "$1" "$2"
        parts+=("$W/${o}_$i.wav")
        i=$((i + 1))
        shift 2
    done
    sox -R "${parts[@]}" "$W/$o.wav"
}
line melody pluck G4 1 B4 1 D5 1 B4 1  A4 1 C5 1 E5 2  D5 1 B4 1 G4 1 A4 1  B4 2 - 2
line bass triangle G2 4 A2 4 D3 4 G2 4
sox -R -m -v 0.8 "$W/melody.wav" -v 0.6 "$W/bass.wav" "$W/music.wav" trim 0 "$LOOP_LENGTH"
emit Music_Background music

check
