#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -euo pipefail
BUILD_DIR="${1:-build}"
for bench in "$BUILD_DIR"/bin/bench_*; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
