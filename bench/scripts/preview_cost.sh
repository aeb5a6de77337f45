#!/usr/bin/env bash
# What the editor's preview costs, side by side with yardsticks in one run
# under Xvfb: processor time per frame of `vantrel --measure` against
# glxtorus (a plain GLX loop drawing the same torus at the canvas's size),
# the idle processor share with the window shown and no input for a still
# and a moving shader, and start to first frame against wxglfirst.
#
# Usage: bench/scripts/preview_cost.sh [RUNS] [SECONDS]   (defaults 5 and 5)
# Environment: BUILD_DIR (default build; its yardsticks are used for every
# editor), BEFORE_DIR (another build folder whose editor is measured in the
# same runs, e.g. the code before a change), IDLE_SECONDS (default 10),
# SETTLE_SECONDS (default 4: start-up before the idle share is taken).
# The editors run with XDG_CONFIG_HOME and XDG_STATE_HOME in a temporary
# folder and no layout file, so they measure the default window (1024x768).
# Prints every run, then the medians and the ratios to the yardsticks.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${BUILD_DIR:-$ROOT/build}" && pwd)
RUNS=${1:-5}
SECONDS_MEASURED=${2:-5}
IDLE_SECONDS=${IDLE_SECONDS:-10}
SETTLE_SECONDS=${SETTLE_SECONDS:-4}
EFFECTS=$ROOT/data/materials/effects.lshader
TEXTURES=$ROOT/data/textures/samples
XVFB=(xvfb-run -a -s '-screen 0 1280x1024x24')

editors=("after=$BUILD_DIR")
[ -n "${BEFORE_DIR:-}" ] && editors=("before=$(cd "$BEFORE_DIR" && pwd)" "${editors[@]}")
for program in glxtorus wxglfirst; do
  [ -x "$BUILD_DIR/bin/$program" ] || { echo "$BUILD_DIR/bin/$program is missing: build the target $program" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every program runs with fresh settings and state folders, so the editor
# opens at its default window size and the user's own settings, layout and
# recovery copies are neither read nor written.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
# Emptied before each editor run, with the window layout file the editor
# keeps in its working folder: what one run saves on its way out never
# reaches the next.
fresh_settings() {
  rm -rf "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$work/vantrelLayout.cfg"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
}
fresh_settings
declare -A samples  # name -> space-separated values

add() { samples[$1]="${samples[$1]:-} $2"; }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
field() { sed -n "s/.*$1.*/\\1/p" <<<"$2" | head -n 1; }

# Processor time per frame: the editor draws glowplate on the torus without
# pacing; the yardstick draws the same at the canvas's size.
measure_editor() {  # label dir
  local out
  fresh_settings
  out=$("${XVFB[@]}" sh -c 'cd "$1" && exec "$2/bin/vantrel" --shape torus --select effects/glowplate --measure "$3" "$4"' \
        sh "$work" "$2" "$SECONDS_MEASURED" "$EFFECTS" 2>&1 | grep -o 'Preview measure: .*' || true)
  [ -n "$out" ] || { echo "$1: vantrel printed no measurement" >&2; exit 1; }
  local ms size
  ms=$(field ', \([0-9.]*\) ms processor time per frame' "$out")
  size=$(field 'canvas \([0-9]*x[0-9]*\)' "$out")
  [ -n "$size" ] && canvas=$size
  echo "  $1 editor: $ms ms per frame (${size:-canvas size not printed})"
  add "frame_$1" "$ms"
}

measure_yardstick() {
  local out ms
  out=$("${XVFB[@]}" "$BUILD_DIR/bin/glxtorus" "${canvas%x*}" "${canvas#*x}" "$SECONDS_MEASURED" \
        "$TEXTURES/plate.tga" "$TEXTURES/glowlines.tga")
  ms=$(field ', \([0-9.]*\) ms processor time per frame' "$out")
  echo "  yardstick glxtorus ${canvas}: $ms ms per frame"
  add frame_yardstick "$ms"
}

# Percent of one core the editor uses over IDLE_SECONDS, shown and left alone.
measure_idle() {  # label dir shader
  local out
  fresh_settings
  out=$("${XVFB[@]}" sh -c '
    cd "$1"
    "$2/bin/vantrel" --shape cube --select "$3" "$4" >log 2>&1 &
    pid=$!
    sleep "$5"
    a=$(cut -d" " -f14,15 /proc/$pid/stat); t0=$(date +%s%N)
    sleep "$6"
    b=$(cut -d" " -f14,15 /proc/$pid/stat); t1=$(date +%s%N)
    kill $pid; wait $pid 2>/dev/null || true
    echo "$a $b $t0 $t1"' sh "$work" "$2" "$3" "$EFFECTS" "$SETTLE_SECONDS" "$IDLE_SECONDS")
  local share
  share=$(awk -v hz="$(getconf CLK_TCK)" '{printf "%.2f", 100 * (($3 + $4) - ($1 + $2)) / hz / (($6 - $5) / 1e9)}' <<<"$out")
  echo "  $1 idle, $3: $share % of a core"
  add "idle_$1_$3" "$share"
}

# Milliseconds from the process's start (taken inside the X session) to the
# Unix time of its first frame.
first_frame() {  # command...
  fresh_settings
  "${XVFB[@]}" sh -c 'cd "$1" && shift && date +%s%3N > start && exec "$@"' sh "$work" "$@" >"$work/out" 2>&1 || true
  local first
  first=$(sed -n 's/.*[Ff]irst frame at Unix time \([0-9]*\) ms.*/\1/p' "$work/out" | head -n 1)
  [ -n "$first" ] || { echo "no first frame from $1:" >&2; cat "$work/out" >&2; exit 1; }
  echo $((first - $(cat "$work/start")))
}

canvas=333x405
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $RUNS run(s), $SECONDS_MEASURED s measured, $IDLE_SECONDS s idle"
for run in $(seq "$RUNS"); do
  echo "run $run"
  for editor in "${editors[@]}"; do measure_editor "${editor%%=*}" "${editor#*=}"; done
  measure_yardstick
  for editor in "${editors[@]}"; do
    for shader in effects/grate effects/glowplate; do measure_idle "${editor%%=*}" "${editor#*=}" "$shader"; done
    ms=$(first_frame "${editor#*=}/bin/vantrel" --measure 0.1)
    echo "  ${editor%%=*} start to first frame: $ms ms"
    add "start_${editor%%=*}" "$ms"
  done
  ms=$(first_frame "$BUILD_DIR/bin/wxglfirst")
  echo "  yardstick wxglfirst start to first frame: $ms ms"
  add start_yardstick "$ms"
done

echo "medians (load after: $(cut -d' ' -f1-3 /proc/loadavg))"
yard_frame=$(median "${samples[frame_yardstick]}")
yard_start=$(median "${samples[start_yardstick]}")
echo "  yardstick: $yard_frame ms per frame at $canvas, $yard_start ms to the first frame"
for editor in "${editors[@]}"; do
  label=${editor%%=*}
  frame=$(median "${samples[frame_$label]}")
  start=$(median "${samples[start_$label]}")
  awk -v l="$label" -v f="$frame" -v y="$yard_frame" -v s="$start" -v ys="$yard_start" \
      -v g="$(median "${samples[idle_${label}_effects/grate]}")" -v p="$(median "${samples[idle_${label}_effects/glowplate]}")" \
      'BEGIN {printf "  %s: %s ms per frame (%.2fx), idle %s %% still / %s %% moving, first frame %s ms (%.2fx)\n", l, f, f / y, g, p, s, s / ys}'
done
