#!/usr/bin/env bash
# Drawing a whole material library into thumbnails, side by side in one run:
# the yardstick is one `vantrel-cli render --all` process per material file,
# as many at a time as there are processors; against it one process for all
# files with `--jobs` (default: the processors). The library is generated
# into a temporary folder first (bench/scripts/make_library.py: about 120
# .shader files, 2,500 shaders, zip archives of tens of megabytes as the data
# folder). Both ways draw 128x128 pictures on the cube; their pictures are
# compared byte for byte once, then each way is timed RUNS times in turn.
#
# Usage: bench/scripts/batch_render.sh [RUNS] [JOBS]   (defaults 5 and nproc)
# Environment: BUILD_DIR (default build), BEFORE_DIR (another build folder
# whose vantrel-cli draws the yardstick, e.g. the code before a change; its
# pictures are then not compared), FILES and SHADERS (the library's size,
# defaults 120 and 2500).
# Prints every run's wall seconds, then the medians as thumbnails a second
# and the ratio.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${BUILD_DIR:-$ROOT/build}" && pwd)
RUNS=${1:-5}
JOBS=${2:-$(nproc)}
CLI=$BUILD_DIR/bin/vantrel-cli
YARD_CLI=$(cd "${BEFORE_DIR:-$BUILD_DIR}" && pwd)/bin/vantrel-cli
for program in "$CLI" "$YARD_CLI"; do
  [ -x "$program" ] && [ -x "$program-render" ] || { echo "$program or $program-render is missing: build them" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$ROOT/bench/scripts/make_library.py" "$work/library" "${FILES:-120}" "${SHADERS:-2500}"
cd "$work/library"
find materials -name '*.shader' | LC_ALL=C sort > "$work/files.txt"
OPTIONS=(--size 128x128 --shape cube --data "$work/library/data")

# One process per file, each into OUT/<file's path without .shader>, the
# folder the one-process run gives it. Output folders are removed before
# the clock starts.
one_per_file() {  # out
  xargs -P "$JOBS" -I '{}' sh -c 'f=$1; shift; exec "$@" "$OUT/${f%.shader}" "$f" >/dev/null 2>&1 || true' \
    sh '{}' "$YARD_CLI" render "${OPTIONS[@]}" --all < "$work/files.txt"
}
all_in_one() {  # out
  "$CLI" render "${OPTIONS[@]}" --jobs "$JOBS" --all "$1/materials" $(cat "$work/files.txt") >/dev/null 2>&1 || true
}
now() { date +%s.%N; }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

export OUT=$work/yardstick
rm -rf "$work/yardstick" "$work/batch"
one_per_file "$work/yardstick"
all_in_one "$work/batch"
pictures=$(find "$work/batch" -name '*.png' | wc -l)
yard_pictures=$(find "$work/yardstick" -name '*.png' | wc -l)
echo "pictures: $yard_pictures one process per file, $pictures in one run"
if [ -n "${BEFORE_DIR:-}" ]; then
  echo "the yardstick is another build: pictures not compared"
elif diff -r -q "$work/yardstick" "$work/batch" >/dev/null; then
  echo "the pictures of both ways are the same, byte for byte"
else
  echo "the pictures differ between the two ways:" >&2
  diff -r -q "$work/yardstick" "$work/batch" | head >&2
  exit 1
fi

yard='' batch=''
for run in $(seq "$RUNS"); do
  rm -rf "$work/yardstick"; sync
  start=$(now); one_per_file "$work/yardstick"; end=$(now)
  yard="$yard $(echo "$end - $start" | bc)"
  rm -rf "$work/batch"; sync
  start=$(now); all_in_one "$work/batch"; end=$(now)
  batch="$batch $(echo "$end - $start" | bc)"
  echo "run $run: one process per file $(echo "$yard" | awk '{print $NF}') s, one run $(echo "$batch" | awk '{print $NF}') s"
done
my=$(median "$yard") mb=$(median "$batch")
echo "median wall seconds: one process per file $my, one run with --jobs $JOBS $mb"
echo "thumbnails a second: one process per file $(echo "$pictures / $my" | bc), one run $(echo "$pictures / $mb" | bc)"
echo "speed-up: $(echo "scale=2; $my / $mb" | bc)"
