#!/usr/bin/env bash
# Builds and runs every test: the full suite (unit, GL and GUI under Xvfb),
# then the GL-free tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails when any test fails.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
XVFB=(xvfb-run -a -s '-screen 0 1280x1024x24')

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$ROOT/build" -j "$JOBS"
(cd "$ROOT/build" && "${XVFB[@]}" ctest --output-on-failure -j "$JOBS")

cmake -S "$ROOT" -B "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
  -DVANTREL_BUILD_EDITOR=OFF -DVANTREL_BUILD_GL_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build "$ROOT/build-asan" -j "$JOBS" --target vantrel_unit_tests
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest -L unit --output-on-failure -j "$JOBS")

# Every fuzzing harness for a few seconds: fails on a crash.
FUZZ_TIME="${FUZZ_SMOKE_TIME:-5}" "$ROOT/scripts/fuzz.sh"
