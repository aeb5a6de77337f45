#!/usr/bin/env bash
# Starts the editor. Without a display it runs under Xvfb instead, saves a
# screenshot of the main window and says where it is.
set -euo pipefail
BUILD_DIR="${1:?build folder}"
shift
BIN="$BUILD_DIR/bin/vantrel"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN" "$@"
fi

SHOT="$(cd "$BUILD_DIR" && pwd)/vantrel-screenshot.png"
echo "No display: starting the editor under Xvfb to take a screenshot."
xvfb-run -a -s '-screen 0 1280x1024x24' "$BIN" --screenshot "$SHOT" "$@"
echo "Screenshot of the main window: $SHOT"
