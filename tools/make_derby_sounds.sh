#!/usr/bin/env bash
# Makes the derby's sound clips into content/resources/derby/sounds/ and checks them.
#
# Voices are espeak-ng speaking our own lines (each fruit its own voice, pitch and pace), effects,
# jingles, the crowd and the music are synthesised with sox. Every clip is Ogg Vorbis, mono,
# 22,050 Hz. A sound event "<Group> <Key>" plays sounds/<Group>_<Key>.ogg; a second variant of an
# event, where there is one, is <Group>_<Key>_2.ogg. Clips that scene objects' own audio sources
# play (not events) are under sounds/sources/.
#
# Run from the repository root: `tools/make_derby_sounds.sh` (make all, then check) or
# `tools/make_derby_sounds.sh --check` (check what is there). The clips are committed, so builds
# never need espeak-ng or sox.
set -euo pipefail

OUT=content/resources/derby/sounds
RATE=22050
BUDGET=$((4 * 1024 * 1024))

die() { echo "make_derby_sounds: $*" >&2; exit 1; }

for tool in espeak-ng sox soxi; do
    command -v "$tool" >/dev/null || die "needs $tool"
done
[ -d content/resources ] || die "run from the repository root"

# ---- what the game asks for -----------------------------------------------------------------
FRUITS=(Apple Banana Cantaloupe Pineapple Strawberry Tomato Rapberry Stitchy)
FRUIT_KEYS=(Scream Survived Death_Evis Death_Slice Death_Bruise Death_Burn Pitch Death_Explosion)
ZESTLE_KEYS=(Ready CommentsBruised CommentsBurned CommentsSliced CommentsEvicerated CommentsElectrocuted
             CommentsNormal HitOutfield Strike Idle VeryHighHit)
OTHER_EVENTS=(Crowd_HomeRun Crowd_Belch Zip_Gain Zip_Miss Zip_Used Zoom_Gain Zoom_Miss Zoom_Used
              SFX_MenuClick SFX_CanOpen SFX_BalloonPop SFX_BatHit_HighPowerBadAngle SFX_BatHit_HighPowerGoodAngle
              SFX_BatHit_LowPowerBadAngle SFX_BatHit_LowPowerGoodAngle SFX_Blend SFX_Explosion SFX_FanChop
              SFX_Fire SFX_Freeze SFX_IceCrack SFX_KnifeChop SFX_Zap Swing_Swing Collide_Bruise Collide_Normal
              Collide_SmallBruise Fan_Whir GamePlay_Music1 GamePlay_GameOver)
VARIANTS=(Zestle_Strike_2 Zestle_CommentsNormal_2 Zestle_HitOutfield_2 Zestle_Idle_2)
SOURCES=(sources/Splat sources/StarfruitBought sources/StarfruitCollected sources/StitchyUsed sources/SluggerReward
         sources/Puffnell_1 sources/Puffnell_2 sources/Puffnell_3 sources/Squash_1 sources/Squash_2 sources/Squash_3
         sources/SquashSplat)
# Clips that loop: their length in seconds, so the loop point falls on a whole beat or cycle.
declare -A LOOPS=([Fan_Whir]=2.0 [GamePlay_Music1]=8.0)

expected() {
    local f k
    for f in "${FRUITS[@]}"; do for k in "${FRUIT_KEYS[@]}"; do echo "${f}_$k"; done; done
    for k in "${ZESTLE_KEYS[@]}"; do echo "Zestle_$k"; done
    printf '%s\n' "${VARIANTS[@]}" "${OTHER_EVENTS[@]}" "${SOURCES[@]}"
}

# ---- checking -------------------------------------------------------------------------------
check() {
    local problems=() name f rate ch dur total list
    list=$(mktemp)
    expected >"$list"
    while read -r name; do
        f="$OUT/$name.ogg"
        if [ ! -f "$f" ]; then problems+=("$name.ogg is missing"); continue; fi
        rate=$(soxi -r "$f" 2>/dev/null) || { problems+=("$name.ogg does not open"); continue; }
        ch=$(soxi -c "$f")
        dur=$(soxi -D "$f")
        [ "$rate" = "$RATE" ] || problems+=("$name.ogg plays at $rate Hz, not $RATE")
        [ "$ch" = 1 ] || problems+=("$name.ogg has $ch channels, not 1")
        awk -v d="$dur" 'BEGIN { exit !(d > 0.03) }' || problems+=("$name.ogg lasts only $dur s")
        sox "$f" -n stat 2>/dev/null || problems+=("$name.ogg does not decode to its end")
        if [ -n "${LOOPS[$name]:-}" ]; then
            awk -v d="$dur" -v w="${LOOPS[$name]}" 'BEGIN { exit !(d > w - 0.01 && d < w + 0.01) }' ||
                problems+=("$name.ogg loops at $dur s, not ${LOOPS[$name]}")
        fi
    done <"$list"
    while read -r f; do
        name=${f#"$OUT/"}
        name=${name%.ogg}
        grep -qxF "$name" "$list" || problems+=("${name}.ogg is not a clip the game plays")
    done < <(find "$OUT" -type f | sort)
    rm -f "$list"
    total=$(find "$OUT" -type f -name '*.ogg' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
    [ "$total" -le "$BUDGET" ] || problems+=("the clips take $total bytes, over the budget of $BUDGET")
    if [ ${#problems[@]} -gt 0 ]; then
        printf 'make_derby_sounds: %s\n' "${problems[@]}" >&2
        exit 1
    fi
    echo "derby sounds: $(expected | wc -l) clips checked, $total bytes in all (budget $BUDGET)"
}

if [ "${1:-}" = "--check" ]; then check; exit 0; fi
[ $# -eq 0 ] || die "usage: tools/make_derby_sounds.sh [--check]"

W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT

# ---- building blocks ------------------------------------------------------------------------
# tone OUT "SECONDS WAVE [FREQUENCY]" [EFFECTS...]: a synthesised clip, quiet enough that filters,
# mixes and echoes after it do not clip (every finished clip is brought back up by emit).
tone() {
    local o=$1 synth_args=$2
    shift 2
    # shellcheck disable=SC2086  # the synth line is several words on purpose
    sox -R -n -r $RATE -c 1 -b 16 "$W/$o.wav" synth $synth_args vol 0.25 "$@"
}
# fx OUT IN ARGS...: effects over a clip.
fx() { local o=$1 i=$2; shift 2; sox -R "$W/$i.wav" "$W/$o.wav" "$@"; }
# mix OUT [-v VOLUME] IN ...: clips played together (the shorter ones end early).
mix() {
    local o=$1 args=()
    shift
    while [ $# -gt 0 ]; do
        if [ "$1" = -v ]; then args+=(-v "$2"); shift 2; else args+=("$W/$1.wav"); shift; fi
    done
    sox -R -m "${args[@]}" "$W/$o.wav"
}
# chain OUT IN ...: clips one after another.
chain() { local o=$1 args=(); shift; for i in "$@"; do args+=("$W/$i.wav"); done; sox -R "${args[@]}" "$W/$o.wav"; }
# rest OUT SECONDS: silence.
rest() { sox -R -n -r $RATE -c 1 -b 16 "$W/$1.wav" trim 0 "$2"; }
# emit CLIP LEVEL IN [EFFECTS...]: the finished clip, its peak at LEVEL dB.
emit() {
    local clip=$1 level=$2 in=$3
    shift 3
    mkdir -p "$(dirname "$OUT/$clip")"
    sox -R "$W/$in.wav" -r $RATE -c 1 -C 2 "$OUT/$clip.ogg" "$@" gain -n "$level"
}
# say OUT VOICE PITCH SPEED CENTS TEXT: a spoken line, silence trimmed, pitched by CENTS.
say() {
    espeak-ng -v "$2" -p "$3" -s "$4" -w "$W/raw.wav" "$6"
    sox -R "$W/raw.wav" "$W/$1.wav" vol 0.4 silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse pitch "$5" pad 0.02 0.06
}
# A note by semitones from A440 ("%n" is sox's own way to write it).
note() { echo "%$1"; }

rm -rf "$OUT"
mkdir -p "$OUT"

# ---- the fruit's voices ---------------------------------------------------------------------
# fruit NAME VOICE PITCH SPEED CENTS, then one `line KEY TEXT` per sound key.
fruit() { FRUIT=$1 VOICE=$2 PITCH=$3 SPEED=$4 CENTS=$5; }
line() {
    if [ "$1" = Scream ]; then
        # A scream lasts about as long as a short flight: drawn out, and shaking.
        say line "$VOICE" "$PITCH" $((SPEED * 45 / 100)) "$CENTS" "$2"
        fx line2 line tremolo 9 35
        emit "${FRUIT}_$1" -1 line2
    else
        say line "$VOICE" "$PITCH" "$SPEED" "$CENTS" "$2"
        emit "${FRUIT}_$1" -1 line
    fi
}

fruit Apple en-us+m3 55 175 250
line Scream "Aaaaah!"
line Survived "Phew! Still crunchy!"
line Death_Evis "Not the blender! I'm applesauce!"
line Death_Slice "I've been cored!"
line Death_Bruise "Ow! Bruised to the core!"
line Death_Burn "Baked apple! Hot hot hot!"
line Pitch "Here comes the apple!"
line Death_Explosion "Ka-boom!"

fruit Banana en-029+m2 65 165 150
line Scream "Whoaaaa!"
line Survived "Still a-peeling!"
line Death_Evis "Banana smoothie? Noooo!"
line Death_Slice "I split!"
line Death_Bruise "Now I'm all spotty!"
line Death_Burn "Flambé! Too hot!"
line Pitch "Banana on the way!"
line Death_Explosion "Ba-boom!"

fruit Cantaloupe en-gb-scotland+m6 30 150 -150
line Scream "Yaaargh!"
line Survived "Tough rind, that's me!"
line Death_Evis "Melon mush! Och, no!"
line Death_Slice "Sliced up for breakfast!"
line Death_Bruise "Ooh, me poor rind!"
line Death_Burn "Roasted melon? Never!"
line Pitch "Melon incoming!"
line Death_Explosion "Boom!"

fruit Pineapple en-us+f3 70 170 200
line Scream "Eeeeek!"
line Survived "Prickly and proud!"
line Death_Evis "Tropical puree! No!"
line Death_Slice "Rings! I'm in rings!"
line Death_Bruise "Ouch, my spikes!"
line Death_Burn "Grilled pineapple! Hot!"
line Pitch "Aloha, batter!"
line Death_Explosion "Ka-pow!"

fruit Strawberry en-us+f5 85 185 450
line Scream "Iiiiiiih!"
line Survived "Sweet! I made it!"
line Death_Evis "Strawberry jam? Nooo!"
line Death_Slice "Sliced for shortcake!"
line Death_Bruise "Squished and sad!"
line Death_Burn "Way too toasty!"
line Pitch "A berry fast ball!"
line Death_Explosion "Pop!"

fruit Tomato en-gb-x-rp+m7 40 160 0
line Scream "Good heavens!"
line Survived "Still firm, old chap!"
line Death_Evis "Gazpacho! How dreadful!"
line Death_Slice "Sliced for a sandwich!"
line Death_Bruise "I say, that smarts!"
line Death_Burn "Sun dried! Quite literally!"
line Pitch "Tomato, coming through!"
line Death_Explosion "Ketchup everywhere!"

fruit Rapberry en-us+m2 50 210 100
line Scream "Whoa whoa whoa!"
line Survived "Still fresh, still fly!"
line Death_Evis "Blended beats! No!"
line Death_Slice "Somebody cut the track!"
line Death_Bruise "Bruised, but still the best!"
line Death_Burn "Too hot to rhyme!"
line Pitch "Drop the beat!"
line Death_Explosion "Mic drop! Boom!"

fruit Stitchy en-us+Andy 60 170 350
line Scream "Yikes!"
line Survived "Good stitching holds!"
line Death_Evis "Unraveled! Aah!"
line Death_Slice "My seams! My seams!"
line Death_Bruise "Scuffed all over!"
line Death_Burn "Smoking stitches!"
line Pitch "Softball special!"
line Death_Explosion "Ka-blam!"

# ---- the commentator ------------------------------------------------------------------------
fruit Zestle en-us+announcer 58 165 120
line Ready "Batter up! Let's play some fruit ball!"
line CommentsBruised "Ooh! That one's going to leave a mark!"
line CommentsBurned "Well done! And I do mean well done!"
line CommentsSliced "Sliced and diced! What a cut!"
line CommentsEvicerated "Straight into the blender! Smoothie, anyone?"
line CommentsElectrocuted "Shocking! Absolutely shocking!"
line CommentsNormal "Going, going, gone! Home run!"
line CommentsNormal_2 "Out of the kitchen! Home run!"
line HitOutfield "Not far enough. That's an out."
line HitOutfield_2 "Caught short! You're out!"
line Strike "Strike! Swing a little faster."
line Strike_2 "Whiff! That's a strike."
line Idle "Any time now, slugger. Tap the ball to pitch."
line Idle_2 "Hello? The fruit won't pitch itself!"
line VeryHighHit "Whoa! That one nearly hit the ceiling!"

# ---- the bat and the swing ------------------------------------------------------------------
tone whoosh "0.42 pinknoise" band -n 1100 900 fade q 0.18 0.42 0.22
tone whoosh_lo "0.42 sine 320-140" fade q 0.18 0.42 0.22
mix swing -v 1 whoosh -v 0.25 whoosh_lo
emit Swing_Swing -3 swing

tone crack "0.04 whitenoise" highpass 1500 fade q 0.001 0.04 0.03
tone ping "0.35 sine 1400" fade q 0.002 0.35 0.33
tone knock "0.14 sine 190-90" fade q 0.002 0.14 0.12
mix hit_hg -v 1 crack -v 0.45 ping -v 0.6 knock
emit SFX_BatHit_HighPowerGoodAngle -1 hit_hg
tone crack_b "0.07 whitenoise" bandpass 900 400 fade q 0.001 0.07 0.06
tone buzz "0.18 square 220-130" lowpass 1200 fade q 0.002 0.18 0.16
mix hit_hb -v 1 crack_b -v 0.35 buzz -v 0.6 knock
emit SFX_BatHit_HighPowerBadAngle -1 hit_hb
tone tick "0.03 whitenoise" lowpass 3000 fade q 0.001 0.03 0.025
tone ping_s "0.2 sine 1100" fade q 0.002 0.2 0.19
mix hit_lg -v 0.8 tick -v 0.4 ping_s -v 0.3 knock
emit SFX_BatHit_LowPowerGoodAngle -4 hit_lg
tone thud "0.16 sine 150-70" fade q 0.002 0.16 0.14
tone thud_n "0.08 brownnoise" lowpass 600 fade q 0.001 0.08 0.07
mix hit_lb -v 1 thud -v 0.6 thud_n
emit SFX_BatHit_LowPowerBadAngle -4 hit_lb

# ---- what the targets do --------------------------------------------------------------------
tone ic1 "0.025 whitenoise" highpass 2000 fade q 0.001 0.025 0.02
tone ic2 "0.04 whitenoise" highpass 1200 fade q 0.001 0.04 0.035
rest gap1 0.05
rest gap2 0.09
tone tink1 "0.3 sine 2600" fade q 0.002 0.3 0.28
tone tink2 "0.3 sine 3350" fade q 0.002 0.3 0.28
chain cracks ic1 gap1 ic2 gap2 ic1 gap1 ic1
fx tink2d tink2 pad 0.12
mix icecrack -v 1 cracks -v 0.2 tink1 -v 0.2 tink2d
emit SFX_IceCrack -2 icecrack

tone frz1 "1.2 sine 2400-700" tremolo 14 60 fade q 0.05 1.2 0.6
tone frz2 "1.2 sine 3100-1000" tremolo 11 60 fade q 0.05 1.2 0.7
tone frzn "1.2 whitenoise" highpass 5000 fade q 0.3 1.2 0.8
mix freeze -v 0.6 frz1 -v 0.4 frz2 -v 0.25 frzn
fx freeze2 freeze vol 0.5 reverb 40
emit SFX_Freeze -3 freeze2

tone chop "0.06 whitenoise" bandpass 500 300 fade q 0.001 0.06 0.05
tone chop_lo "0.06 sine 130-60" fade q 0.001 0.06 0.05
mix chop1 -v 1 chop -v 0.8 chop_lo
fx chop2 chop1 vol 0.7 pad 0 0.04
fx chop3 chop1 vol 0.45 pad 0 0.04
fx chop1p chop1 pad 0 0.04
chain fanchop chop1p chop2 chop1p chop3 chop2 chop3
emit SFX_FanChop -2 fanchop

tone knife_thunk "0.12 sine 160-60" fade q 0.001 0.12 0.1
tone knife_hit "0.03 whitenoise" fade q 0.001 0.03 0.025
tone knife_ring "0.5 sine 3200" fade q 0.002 0.5 0.48
mix knife -v 1 knife_thunk -v 0.7 knife_hit -v 0.15 knife_ring
emit SFX_KnifeChop -2 knife

tone fire_bed "2.2 brownnoise" lowpass 700 fade q 0.3 2.2 0.6
tone fire_crk1 "2.2 whitenoise" highpass 1500 tremolo 13 95 tremolo 7 90 fade q 0.3 2.2 0.6
tone fire_crk2 "2.2 whitenoise" bandpass 2500 1000 tremolo 19 95 tremolo 5 85 fade q 0.3 2.2 0.6
mix fire -v 0.8 fire_bed -v 0.35 fire_crk1 -v 0.3 fire_crk2
emit SFX_Fire -3 fire

tone zap_a "0.8 square 90" fade q 0.01 0.8 0.3
tone zap_b "0.8 square 97" fade q 0.01 0.8 0.3
tone zap_n "0.8 whitenoise" highpass 3000 tremolo 30 90 fade q 0.01 0.8 0.3
mix zap -v 0.4 zap_a -v 0.4 zap_b -v 0.4 zap_n
fx zap2 zap overdrive 10 lowpass 5000
emit SFX_Zap -3 zap2

tone blend_a "3.6 sawtooth 120-165" fade q 0.3 3.6 0.5
tone blend_b "3.6 sawtooth 124-170" fade q 0.3 3.6 0.5
tone blend_n "3.6 brownnoise" lowpass 1500 tremolo 18 40 fade q 0.3 3.6 0.5
mix blend -v 0.35 blend_a -v 0.35 blend_b -v 0.5 blend_n
fx blend2 blend tremolo 22 25 overdrive 6 lowpass 3000
emit SFX_Blend -3 blend2

tone boom_n "1.6 brownnoise" lowpass 900 fade q 0.005 1.6 1.5
tone boom_w "0.4 whitenoise" lowpass 3000 fade q 0.002 0.4 0.38
tone boom_lo "1.0 sine 70-28" fade q 0.005 1.0 0.9
mix boom -v 1 boom_n -v 0.5 boom_w -v 0.9 boom_lo
fx boom2 boom overdrive 12 vol 0.5 reverb 50
emit SFX_Explosion -1 boom2

tone pop_n "0.06 whitenoise" highpass 400 fade q 0.001 0.06 0.055
tone pop_t "0.05 sine 520-180" fade q 0.001 0.05 0.045
mix pop -v 1 pop_n -v 0.6 pop_t
emit SFX_BalloonPop -2 pop

tone can_click "0.012 whitenoise" fade q 0.001 0.012 0.01
rest can_gap 0.02
tone can_hiss "0.6 whitenoise" highpass 3500 fade q 0.01 0.6 0.5
tone can_fizz "0.6 whitenoise" highpass 6000 tremolo 37 80 fade q 0.05 0.6 0.5
mix can_air -v 0.8 can_hiss -v 0.4 can_fizz
chain canopen can_click can_gap can_air
emit SFX_CanOpen -3 canopen

tone click_t "0.05 sine 1500-900" fade q 0.001 0.05 0.045
tone click_n "0.01 whitenoise" fade q 0.001 0.01 0.008
mix click -v 0.8 click_t -v 0.4 click_n
emit SFX_MenuClick -4 click

# ---- the fruit meeting walls and floors -----------------------------------------------------
tone sq_lo "0.22 sine 300-80" fade q 0.002 0.22 0.2
tone sq_n "0.2 brownnoise" lowpass 900 fade q 0.002 0.2 0.18
tone sq_wet "0.05 whitenoise" bandpass 1200 600 fade q 0.001 0.05 0.045
mix bruise -v 0.8 sq_lo -v 0.6 sq_n -v 0.5 sq_wet
emit Collide_Bruise -2 bruise
tone th_lo "0.18 sine 110-45" fade q 0.002 0.18 0.16
mix normal -v 1 th_lo -v 0.5 thud_n -v 0.3 tick
emit Collide_Normal -4 normal
tone sb_lo "0.12 sine 420-150" fade q 0.002 0.12 0.1
mix smallbruise -v 0.7 sb_lo -v 0.4 sq_wet
emit Collide_SmallBruise -5 smallbruise

# The fan's whir loops: 2 s holds whole cycles of its 100 Hz hum and its 10 Hz beat.
tone whir_n "2.0 brownnoise" lowpass 1200 tremolo 10 45
tone whir_h "2.0 sine 100"
mix whir -v 0.8 whir_n -v 0.25 whir_h
emit Fan_Whir -4 whir

# ---- the crowd ------------------------------------------------------------------------------
tone crowd_bed "3.2 pinknoise" band -n 1000 800 tremolo 3 25 fade q 0.25 3.2 1.4
tone claps "3.2 whitenoise" highpass 1500 tremolo 9 95 tremolo 4.3 70 fade q 0.4 3.2 1.2
say cv1 en-us+m1 40 170 0 "Yeah!"
say cv2 en-us+f2 70 180 200 "Woo hoo!"
say cv3 en-gb+m4 50 160 -100 "Home run!"
say cv4 en-us+f4 80 190 300 "Yay!"
say cv5 en-us+m5 30 150 -200 "Wooo!"
fx cv2d cv2 pad 0.25
fx cv3d cv3 pad 0.5
fx cv4d cv4 pad 0.8
fx cv5d cv5 pad 1.1
mix cheer -v 1 crowd_bed -v 0.5 claps -v 0.5 cv1 -v 0.5 cv2d -v 0.5 cv3d -v 0.5 cv4d -v 0.5 cv5d
fx cheer2 cheer vol 0.5 reverb 40
emit Crowd_HomeRun -2 cheer2

tone belch_a "1.0 sawtooth 92-64" tremolo 23 70 lowpass 700 fade q 0.05 1.0 0.4
tone belch_n "1.0 brownnoise" lowpass 500 tremolo 17 60 fade q 0.05 1.0 0.4
mix belch -v 1 belch_a -v 0.5 belch_n
fx belch2 belch overdrive 14
say ew1 en-us+f3 60 160 100 "Ewww!"
say ew2 en-us+m3 40 150 -100 "Gross!"
fx ew1d ew1 pad 0.95
fx ew2d ew2 pad 1.15
mix belchcrowd -v 1 belch2 -v 0.6 ew1d -v 0.6 ew2d
emit Crowd_Belch -2 belchcrowd

# ---- power-up jingles -----------------------------------------------------------------------
# jingle OUT WAVE SECONDS LAST_SECONDS NOTE...: quick notes, the last one held.
jingle() {
    local o=$1 wave=$2 len=$3 last=$4 parts=() i=0 n d
    shift 4
    for n in "$@"; do
        d=$len
        [ $((i + 1)) -eq $# ] && d=$last
        tone "${o}_$i" "$d $wave $(note "$n")" fade q 0.003 "$d" "$(awk -v d="$d" 'BEGIN { print d * 0.7 }')"
        parts+=("${o}_$i")
        i=$((i + 1))
    done
    chain "$o" "${parts[@]}"
}
jingle zipgain triangle 0.07 0.25 15 19 22 27
tone sparkle "0.35 sine 4200-5200" tremolo 25 90 fade q 0.01 0.35 0.3
fx sparkled sparkle pad 0.2
mix zipgain2 -v 1 zipgain -v 0.25 sparkled
emit Zip_Gain -3 zipgain2
jingle zoomgain square 0.09 0.3 -2 3 7 10
fx zoomgain2 zoomgain lowpass 2500
emit Zoom_Gain -4 zoomgain2
jingle zipmiss triangle 0.15 0.35 7 3
emit Zip_Miss -4 zipmiss
jingle zoommiss square 0.18 0.4 -9 -14
fx zoommiss2 zoommiss lowpass 1500 tremolo 6 40
emit Zoom_Miss -5 zoommiss2
tone zipused "0.4 sine 600-2400" tremolo 30 50 fade q 0.01 0.4 0.15
emit Zip_Used -3 zipused
tone zoomused "0.6 sawtooth 110-880" lowpass 2200 fade q 0.01 0.6 0.2
fx zoomused2 zoomused flanger
emit Zoom_Used -3 zoomused2

# ---- music ----------------------------------------------------------------------------------
# Music1 loops: four bars of eight eighth notes at 120 beats a minute, exactly 8 s. Melody and
# bass are semitones from A440; "r" rests.
MELODY=(-2 3 7 10 7 3 7 10   0 3 8 12 8 3 8 12   2 5 10 14 10 5 10 8   7 r 10 7 3 r -2 r)
BASS=(-21 -14 -21 -14   -28 -21 -28 -21   -26 -19 -26 -19   -21 -14 -21 r)
track() {  # track OUT SLOT_SECONDS WAVE NOTE...: one note (or rest) per slot
    local o=$1 slot=$2 wave=$3 parts=() i=0 n
    shift 3
    for n in "$@"; do
        if [ "$n" = r ]; then
            rest "${o}_$i" "$slot"
        else
            tone "${o}_$i" "$slot $wave $(note "$n")" fade q 0.005 "$slot" "$(awk -v s="$slot" 'BEGIN { print s * 0.6 }')"
        fi
        parts+=("${o}_$i")
        i=$((i + 1))
    done
    chain "$o" "${parts[@]}"
}
track melody 0.25 triangle "${MELODY[@]}"
track bass 0.5 sawtooth "${BASS[@]}"
fx bass2 bass lowpass 700
tone kick "0.25 sine 120-40" fade q 0.002 0.25 0.2
tone snare "0.25 whitenoise" lowpass 6000 fade q 0.001 0.25 0.22
tone hat "0.25 whitenoise" highpass 7000 fade q 0.001 0.25 0.23
drum_parts=()
for _ in 1 2 3 4; do
    for s in 0 1 2 3 4 5 6 7; do
        case $s in
            0 | 4) drum_parts+=(kick) ;;
            2 | 6) drum_parts+=(snare) ;;
            *) drum_parts+=(hat) ;;
        esac
    done
done
chain drums "${drum_parts[@]}"
mix music -v 0.55 melody -v 0.45 bass2 -v 0.45 drums
fx music2 music trim 0 8
emit GamePlay_Music1 -3 music2

# The game-over sting: three falling notes and a long sagging one.
jingle sting sawtooth 0.35 1.3 -2 -3 -4 -5
fx sting2 sting lowpass 1600 tremolo 5 30
emit GamePlay_GameOver -3 sting2

# ---- clips of the scene's own audio sources -------------------------------------------------
tone spl_n "0.3 brownnoise" lowpass 1500 fade q 0.003 0.3 0.27
tone spl_t "0.2 sine 240-50" fade q 0.002 0.2 0.18
mix splat -v 1 spl_n -v 0.8 spl_t -v 0.5 sq_wet
emit sources/Splat -2 splat
fx squashsplat splat vol 0.5 pitch -500 reverb 30
emit sources/SquashSplat -1 squashsplat

tone bell1 "0.7 sine 1318" fade q 0.002 0.7 0.66
tone bell2 "0.6 sine 1975" fade q 0.002 0.6 0.56 pad 0.1
tone bell3 "0.5 sine 2637" fade q 0.002 0.5 0.46 pad 0.2
mix bells -v 0.5 bell1 -v 0.5 bell2 -v 0.5 bell3
emit sources/StarfruitBought -3 bells
tone ding1 "0.12 sine 1568" fade q 0.002 0.12 0.1
tone ding2 "0.35 sine 2093" fade q 0.002 0.35 0.32
chain ding ding1 ding2
emit sources/StarfruitCollected -3 ding
jingle fanfare triangle 0.1 0.45 3 7 10 15
emit sources/StitchyUsed -3 fanfare
tone ching1 "0.5 sine 2093" fade q 0.002 0.5 0.48
tone ching2 "0.5 sine 3136" fade q 0.002 0.5 0.48
mix ching -v 0.6 can_click -v 0.4 ching1 -v 0.4 ching2
emit sources/SluggerReward -3 ching

# The floating puff's squeaks and the squash's gloating, drawn at random by those targets.
say puff1 en+f4 99 190 600 "Oof!"
say puff2 en+f4 99 200 600 "Hey, watch it!"
say puff3 en+f4 99 180 700 "Puff!"
say squash1 en+m7 10 140 -400 "Squashed!"
say squash2 en+m7 10 130 -450 "Got you!"
say squash3 en+m7 15 150 -400 "Ha ha ha!"
for i in 1 2 3; do
    emit "sources/Puffnell_$i" -2 "puff$i"
    emit "sources/Squash_$i" -2 "squash$i"
done

check
