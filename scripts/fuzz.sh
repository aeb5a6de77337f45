#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang in build-fuzz and runs each one
# for FUZZ_TIME seconds (default 60) over its seeds and its saved corpus.
# Fails when a harness finds a crash, a leak, a time-out or runs out of
# memory; the input that did it is left in build-fuzz/fuzz-artifacts.
# Usage: scripts/fuzz.sh [HARNESS...]   (default: every harness built)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${FUZZ_BUILD:-$ROOT/build-fuzz}"
FUZZ_TIME="${FUZZ_TIME:-60}"
JOBS="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_FUZZ=ON -DVANTREL_BUILD_EDITOR=OFF -DVANTREL_BUILD_TESTS=OFF \
  -DVANTREL_BUILD_GL_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target vantrel_fuzzers

SEEDS="$BUILD/fuzz-seeds"
rm -rf "$SEEDS"
ASAN_OPTIONS=detect_leaks=0 "$BUILD/bin/vantrel_fuzz_seeds" "$SEEDS" >/dev/null 2>&1

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for program in "$BUILD"/bin/fuzz_*; do harnesses+=("${program##*/fuzz_}"); done
fi

# The longest input each harness makes; 0 lets libFuzzer take the longest
# seed. The ASCII reader reads in 64 KiB blocks: its inputs must grow past one.
max_len_of() {
  case "$1" in
    ascii_shader) echo 262144 ;;
    *) echo 0 ;;
  esac
}

mkdir -p "$BUILD/fuzz-artifacts"
for name in "${harnesses[@]}"; do
  corpus="$BUILD/fuzz-corpus/$name"
  mkdir -p "$corpus" "$SEEDS/$name"
  echo "==== fuzz_$name: $FUZZ_TIME s ===="
  log="$BUILD/fuzz-artifacts/$name.log"
  # Readers print every message; libFuzzer's own report goes to the log.
  status=0
  "$BUILD/bin/fuzz_$name" -max_total_time="$FUZZ_TIME" -max_len="$(max_len_of "$name")" -timeout=30 -rss_limit_mb=2560 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-artifacts/$name-" \
    "$corpus" "$SEEDS/$name" >"$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz_$name failed (exit $status); the input is in $BUILD/fuzz-artifacts" >&2
    exit 1
  fi
done
