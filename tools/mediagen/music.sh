# The background music, made with sox. Sourced by tools/make-media, which
# provides $work (a scratch directory) and the ffmpeg command lines.
#
# An original calm piece in D major at 75 beats a minute: 64 bars of 4/4,
# 204.8 seconds. A pad carries the chords, a bass walks under it, a plucked
# arpeggio ripples over it and a soft bell sings a tune in the middle. The
# piece starts from silence and ends on a long D chord that dies away; the
# reverb tail that runs past the last bar is folded back onto the first, so
# played in a loop the end flows into the start. 64 bars are also a whole
# number of 2,048-sample audio frames, so the encoder pads nothing.
#
# Every note is rendered once by sox into raw 32-bit float samples of an
# exact length (a sixteenth note is exactly 8,820 samples); a voice is those
# files laid end to end, so timing is sample exact. Voices that ring over
# each other (the pad chords, the arpeggio) use two alternating lanes.

SR=44100
STEP=8820                  # samples in a sixteenth note at 75 bpm
BARS=64
TAIL_BARS=2                # room for the reverb after the last bar
TOTAL16=$(( (BARS + TAIL_BARS) * 16 ))
LOOP=$(( BARS * 16 * STEP ))

RAW=(-t raw -r $SR -c 1 -e floating-point -b 32)
SOX=(sox -R -D -V1)        # repeatable random numbers, no dither, quiet

# The chords: pad voicing (the root is left to the bass), arpeggio tones
# from low to high, and the bass root.
declare -A PAD ARP ROOT
PAD[D]="57 61 64 66";   ARP[D]="62 66 69 73 76";   ROOT[D]=38   # Dmaj9
PAD[Bm]="54 57 61 62";  ARP[Bm]="59 62 66 69 73";  ROOT[Bm]=35  # Bm9
PAD[G]="54 57 59 62";   ARP[G]="55 59 62 66 69";   ROOT[G]=43   # Gmaj9
PAD[As]="55 57 62 64";  ARP[As]="57 62 64 67 69";  ROOT[As]=45  # A7sus4
PAD[A]="55 57 61 64";   ARP[A]="57 61 64 67 69";   ROOT[A]=45   # A7
PAD[Em]="55 59 62 66";  ARP[Em]="55 59 62 66 71";  ROOT[Em]=40  # Em9
PAD[Fsm]="54 57 61 64"; ARP[Fsm]="57 61 64 66 69"; ROOT[Fsm]=42 # F#m7

# The chord of every bar: intro, A, B, A again, coda.
CHORDS=(
  D Bm G As  D Bm G As
  D Bm G As  D Bm G As  D Bm G As  D Bm G As
  G Fsm Em As  G Fsm Em As  G Fsm Em As  G Fsm Em A
  D Bm G As  D Bm G As  D Bm G As  D Bm G A
  D Bm G As  G As D D
)

# The tune, as midi:sixteenths (0 is a rest), a bar between bars.
declare -A TUNE
TUNE[A1]="66:8 69:4 64:4 | 62:8 66:8 | 74:8 71:4 69:4 | 69:16"
TUNE[A2]="66:4 69:4 74:8 | 73:8 71:4 69:4 | 71:8 74:8 | 76:12 0:4"
TUNE[A3]="78:8 76:4 74:4 | 73:8 74:8 | 71:8 69:4 67:4 | 69:16"
TUNE[A4]="76:8 74:4 73:4 | 74:8 66:8 | 67:8 71:4 74:4 | 73:12 0:4"
TUNE[B1]="71:8 69:4 66:4 | 69:12 73:4 | 71:8 67:4 66:4 | 64:16"
TUNE[B2]="74:8 71:4 69:4 | 73:8 69:8 | 67:4 66:4 64:4 62:4 | 64:12 0:4"
TUNE[B3]="71:4 74:4 71:4 69:4 | 69:8 66:8 | 67:8 71:8 | 69:16"
TUNE[B4]="74:8 73:4 71:4 | 69:8 66:8 | 64:8 66:4 67:4 | 69:12 0:4"
TUNE_AT=(16:A1 20:A2 24:B1 28:B2 32:B3 36:B4 40:A1 44:A3 48:A2 52:A4)

# sox's synth takes pitches as semitones from A 440.
semi() { echo "%$(( $1 - 69 ))"; }

# A cached note file. note KIND SLOT16 ARGS... prints its path; the file
# holds SLOT16 sixteenths of samples: the sound, then silence.
note() {
  local kind=$1 slot=$2; shift 2
  local key; key=$(IFS=_; echo "${kind}_${slot}_$*")
  local f=$work/notes/$key.raw
  if [[ ! -e $f ]]; then
    "render_$kind" "$f.part" $(( slot * STEP )) "$@"
    mv "$f.part" "$f"
  fi
  echo "$f"
}

rest() {
  local f=$work/notes/rest_$1.raw
  [[ -e $f ]] || head -c $(( $1 * STEP * 4 )) /dev/zero > "$f"
  echo "$f"
}

# Pad chord: SOUND16 RELEASE16 then the midi notes. Each note is a triangle
# and a slightly sharp sine; slow attack, long release into the next bar.
render_pad() {
  local out=$1 slot=$2 len=$(( $3 * STEP )) release=$(( $4 * STEP )) m tones=(); shift 4
  for m in "$@"; do tones+=(triangle "$(semi "$m")" sine "$(semi "$m").12"); done
  "${SOX[@]}" -r $SR -c $(( $# * 2 )) -n "${RAW[@]}" "$out" synth ${len}s "${tones[@]}" \
    remix - lowpass 1300 fade q 26460s ${len}s ${release}s vol 0.4 pad 0 $(( slot - len ))s
}

# Bass: MIDI SOUND16 VOLUME RELEASE16. Sine with a little triangle.
render_bass() {
  local out=$1 slot=$2 len=$(( $4 * STEP )) release=$(( $6 * STEP ))
  "${SOX[@]}" -r $SR -c 2 -n "${RAW[@]}" "$out" synth ${len}s sine "$(semi "$3")" triangle "$(semi "$3")" \
    remix 1v0.4,2v0.12 lowpass 500 fade t 220s ${len}s ${release}s vol "$5" pad 0 $(( slot - len ))s
}

# Arpeggio: MIDI VOLUME. A plucked string over a sine, dying away within
# its two sixteenths.
render_arp() {
  local out=$1 slot=$2
  "${SOX[@]}" -r $SR -c 2 -n "${RAW[@]}" "$out" synth ${slot}s pluck "$(semi "$3")" sine "$(semi "$3")" \
    remix 1v0.3,2v0.25 highpass 180 lowpass 6000 fade l 88s ${slot}s 14000s vol "$4"
}

# Bell for the tune: MIDI. Sine with its octave and twelfth, quick attack,
# long decay, a faint shimmer.
render_bell() {
  local out=$1 slot=$2
  "${SOX[@]}" -r $SR -c 3 -n "${RAW[@]}" "$out" synth ${slot}s sine "$(semi "$3")" sine "$(semi $(( $3 + 12 )))" sine "$(semi $(( $3 + 19 )))" \
    remix 1v0.4,2v0.1,3v0.04 tremolo 5 12 fade l 220s ${slot}s $(( slot - 220 ))s
}

# Shaker: a short breath of high noise.
render_shaker() {
  local out=$1 slot=$2
  "${SOX[@]}" -r $SR -c 1 -n "${RAW[@]}" "$out" synth 2646s noise vol 0.3 highpass 6000 \
    fade p 260s 2646s 2300s pad 0 $(( slot - 2646 ))s
}

# Lanes: a lane is a list of note files laid end to end.
declare -A LANE_POS
put() { # LANE START16 SLOT16 FILE
  local lane=$1 start=$2 slot=$3 file=$4 pos=${LANE_POS[$1]:-0}
  if (( start < pos )); then echo "music: notes overlap in lane $lane at sixteenth $start" >&2; exit 1; fi
  if (( start > pos )); then rest $(( start - pos )) >> "$work/lane.$lane"; fi
  echo "$file" >> "$work/lane.$lane"
  LANE_POS[$lane]=$(( start + slot ))
}

close_lane() { # LANE -> $work/LANE.raw, exactly TOTAL16 sixteenths long
  local lane=$1 pos=${LANE_POS[$1]:-0}
  if (( pos < TOTAL16 )); then rest $(( TOTAL16 - pos )) >> "$work/lane.$lane"; fi
  xargs cat < "$work/lane.$lane" > "$work/$lane.raw"
}

compose() {
  local bar c at s i m len vol tok pos item name b0 f
  local -a tones
  for ((bar = 0; bar < BARS; bar++)); do
    c=${CHORDS[bar]} at=$(( bar * 16 ))
    # pad: a bar and a half of sound in a two-bar slot, lanes alternate;
    # the last chord lasts two bars and dies away by the end
    if (( bar == BARS - 2 )); then
      f=$(note pad 32 32 24 ${PAD[$c]}); put pad$(( bar % 2 )) $at 32 "$f"
    elif (( bar < BARS - 2 )); then
      f=$(note pad 32 24 8 ${PAD[$c]}); put pad$(( bar % 2 )) $at 32 "$f"
    fi
    # bass
    s=${ROOT[$c]}
    if (( bar >= 4 && bar < 8 )) || (( bar >= 56 && bar < BARS - 2 )); then
      put bass $at 16 "$(note bass 16 "$s" 14 0.8 2)"
    elif (( bar == BARS - 2 )); then
      put bass $at 32 "$(note bass 32 "$s" 30 0.8 20)"
    elif (( bar >= 24 && bar < 40 )); then
      put bass $at 12 "$(note bass 12 "$s" 11 0.8 1)"
      put bass $(( at + 12 )) 4 "$(note bass 4 $(( s + 7 )) 3 0.6 1)"
    elif (( bar >= 8 && bar < 56 )); then
      put bass $at 8 "$(note bass 8 "$s" 7 0.8 1)"
      put bass $(( at + 8 )) 4 "$(note bass 4 $(( s + 7 )) 3 0.6 1)"
      put bass $(( at + 12 )) 4 "$(note bass 4 $(( s + 12 )) 3 0.55 1)"
    fi
    # arpeggio: rolling sixteenths in A, eighths in the intro, B and coda
    read -ra tones <<< "${ARP[$c]}"
    if (( (bar >= 8 && bar < 24) || (bar >= 40 && bar < 56) )); then
      for i in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
        m=${tones[$(( i % 8 < 5 ? i % 8 : 8 - i % 8 ))]}
        if (( i % 4 == 0 )); then vol=0.8; else vol=0.55; fi
        put arp$(( i % 2 )) $(( at + i )) 2 "$(note arp 2 "$m" $vol)"
      done
    elif (( (bar >= 6 && bar < 8) || (bar >= 24 && bar < 40) || (bar >= 56 && bar < 60) )); then
      for i in 0 1 2 3 4 5 6 7; do
        m=${tones[$(( i < 5 ? i : 8 - i ))]}
        if (( i % 2 == 0 )); then vol=0.6; else vol=0.45; fi
        put arp$(( i % 2 )) $(( at + 2 * i )) 2 "$(note arp 2 "$m" $vol)"
      done
    fi
    # shaker on the offbeats
    if (( (bar >= 12 && bar < 24) || (bar >= 40 && bar < 56) )); then
      for i in 2 6 10 14; do put shaker $(( at + i )) 2 "$(note shaker 2)"; done
    fi
  done
  # the tune
  for item in "${TUNE_AT[@]}"; do
    b0=${item%%:*} name=${item#*:} pos=$(( b0 * 16 ))
    for tok in ${TUNE[$name]}; do
      [[ $tok == "|" ]] && continue
      m=${tok%%:*} len=${tok#*:}
      if (( m > 0 )); then put bell $pos "$len" "$(note bell "$len" "$m")"; fi
      pos=$(( pos + len ))
    done
  done
  for name in pad0 pad1 bass arp0 arp1 shaker bell; do close_lane $name; done
}

make_music() {
  local dest=$1 total=$(( TOTAL16 * STEP ))
  echo "music.wma: $(( LOOP / SR )).$(( LOOP % SR * 10 / SR )) s" >&2
  mkdir -p "$work/notes"
  compose
  # Each voice to stereo with its own space; all cut to the same length.
  # Levels stay well under full scale until the final gain: sox clips.
  "${SOX[@]}" -m "${RAW[@]}" "$work/pad0.raw" "${RAW[@]}" "$work/pad1.raw" -e floating-point -b 32 "$work/pad.wav" \
    remix 1 1 chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 60 50 100 100 20 trim 0 ${total}s
  "${SOX[@]}" "${RAW[@]}" "$work/bass.raw" -e floating-point -b 32 "$work/bass.wav" \
    remix 1 1 reverb 20 60 40 0 trim 0 ${total}s
  "${SOX[@]}" -M "${RAW[@]}" "$work/arp0.raw" "${RAW[@]}" "$work/arp1.raw" -e floating-point -b 32 "$work/arp.wav" \
    remix 1v0.8,2v0.35 1v0.35,2v0.8 echo 0.8 0.9 600 0.25 1200 0.1 reverb 50 50 80 100 10 trim 0 ${total}s
  "${SOX[@]}" "${RAW[@]}" "$work/bell.raw" -e floating-point -b 32 "$work/bell.wav" \
    remix 1 1 reverb 70 40 100 100 30 trim 0 ${total}s
  "${SOX[@]}" "${RAW[@]}" "$work/shaker.raw" -e floating-point -b 32 "$work/shaker.wav" \
    remix 1v0.5 1v0.7 reverb 30 50 50 100 trim 0 ${total}s
  "${SOX[@]}" -m -v 0.8 "$work/pad.wav" -v 0.45 "$work/bass.wav" -v 0.45 "$work/arp.wav" \
    -v 0.38 "$work/bell.wav" -v 0.1 "$work/shaker.wav" "$work/mix.wav"
  # Fold the tail past the last bar back onto the start and level it. The
  # very edges fade to silence over 250 ms: decoders disagree about the
  # first and last 2,048-sample frame of a WMA stream (ffmpeg drops the
  # first, GStreamer adds a frame of warm-up before and leaves out the last),
  # so whichever they do, a loop meets only silence at the joint.
  "${SOX[@]}" "$work/mix.wav" "$work/body.wav" trim 0 ${LOOP}s
  "${SOX[@]}" "$work/mix.wav" "$work/tail.wav" trim ${LOOP}s
  "${SOX[@]}" -m -v 1 "$work/body.wav" -v 1 "$work/tail.wav" "$work/music.wav" \
    gain -n -3 fade h 11025s ${LOOP}s 11025s
  "${FFMPEG[@]}" -i "$work/music.wav" -c:a wmav2 -b:a 128k -ar $SR -ac 2 "${BITEXACT[@]}" -f asf "$work/music.wma"
  mv "$work/music.wma" "$dest"
}
