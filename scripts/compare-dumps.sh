#!/usr/bin/env bash
# Compares what two vantrel-cli builds make of the material files in the
# repository: the JSON of `dump`, the standard error and the exit code of
# every .shader and .lshader file (plus the generated 10,000-shader file and
# its .lshader form when a folder holding them is given as a third argument).
# Usage: scripts/compare-dumps.sh OLD_CLI NEW_CLI [EXTRA_FOLDER]
# Prints one line per file and exits 1 when any file differs.
set -uo pipefail
OLD="$1"
NEW="$2"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

mapfile -t FILES < <(cd "$ROOT" && git ls-files '*.shader' '*.lshader' | sed "s|^|$ROOT/|")
if [ $# -ge 3 ]; then
  mapfile -t -O "${#FILES[@]}" FILES < <(find "$3" -maxdepth 1 -name '*.shader' -o -maxdepth 1 -name '*.lshader')
fi

status=0
for file in "${FILES[@]}"; do
  for side in OLD NEW; do
    "${!side}" dump "$file" >"$WORK/$side.json" 2>"$WORK/$side.err"
    echo "exit $?" >>"$WORK/$side.err"
  done
  if cmp -s "$WORK/OLD.json" "$WORK/NEW.json" && cmp -s "$WORK/OLD.err" "$WORK/NEW.err"; then
    echo "same: $file ($(wc -c <"$WORK/NEW.json") bytes of JSON)"
  else
    echo "DIFFERENT: $file"
    status=1
  fi
done
exit $status
