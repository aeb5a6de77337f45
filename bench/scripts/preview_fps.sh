#!/usr/bin/env bash
# Measures the editor's live preview under Xvfb: frames per second and
# processor time per frame (every thread of the process, the software GL
# driver's included) for a shader on a shape, and the time from process
# start to the first drawn frame. Uses the editor's --measure option.
#
# Usage: bench/scripts/preview_fps.sh [SECONDS] [RUNS]   (defaults 10 and 3)
# Environment: BUILD_DIR (default build), MATERIAL (default
# data/materials/effects.lshader), SHADER (effects/glowplate, two stages),
# SHAPE (torus).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${BUILD_DIR:-$ROOT/build}" && pwd)
MEASURE_SECONDS=${1:-10}
RUNS=${2:-3}
MATERIAL=${MATERIAL:-$ROOT/data/materials/effects.lshader}
SHADER=${SHADER:-effects/glowplate}
SHAPE=${SHAPE:-torus}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "$SHADER on the $SHAPE, $MEASURE_SECONDS s after the first frame, $RUNS run(s)"
for run in $(seq "$RUNS"); do
  # The start time is taken inside the X session, once the server is up, so
  # the server's own start-up is not counted; the editor runs in an empty
  # folder (default layout, no layout file left behind).
  xvfb-run -a -s '-screen 0 1280x1024x24' sh -c \
    'cd "$1" && date +%s%3N > start && exec "$2/bin/vantrel" --shape "$3" --select "$4" --measure "$5" "$6"' \
    sh "$work" "$BUILD_DIR" "$SHAPE" "$SHADER" "$MEASURE_SECONDS" "$MATERIAL" >"$work/out" 2>"$work/err"
  line=$(grep -o 'Preview measure: .*' "$work/out" || true)
  if [ -z "$line" ]; then
    echo "run $run: no measurement; the editor printed:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
  fi
  first=$(printf '%s\n' "$line" | sed -n 's/.*Unix time \([0-9]*\) ms.*/\1/p')
  echo "run $run: ${line%%; first frame*}; first frame $((first - $(cat "$work/start"))) ms after start"
done
