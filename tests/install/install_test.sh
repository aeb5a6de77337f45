#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the prefix away so that
# nothing found through the install path or the build folder can help, and
# runs what was installed: vantrel-cli on test and sample materials (the
# installed data folder must match the source's file for file), its render
# command on an installed sample (found through the installed data folder), the editor's
# --screenshot with the installed data folder, and the desktop files through
# the desktop tools. Usage: install_test.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE_DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-install-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Reports a missing file; the script goes on to report everything else.
expect_file() {
  if [ ! -f "$1" ]; then fail "missing: ${1#"$WORK"/}"; fi
}

cmake --install "$BUILD" --prefix "$WORK/staged" >/dev/null
mv "$WORK/staged" "$WORK/moved"
PREFIX=$WORK/moved

# ---- files in their places ---------------------------------------------------
for program in vantrel vantrel-cli; do
  [ -x "$PREFIX/bin/$program" ] || fail "not installed: bin/$program"
  gzip -t "$PREFIX/share/man/man1/$program.1.gz" || fail "no readable manual page for $program"
done
[ -d "$PREFIX/share/vantrel/data" ] || fail "no installed data folder"
[ ! -e "$PREFIX/bin/data" ] || fail "a data folder beside the installed programs"
DESKTOP=$PREFIX/share/applications/vantrel.desktop
MIME=$PREFIX/share/mime/packages/vantrel.xml
expect_file "$DESKTOP"
expect_file "$MIME"

# Every theme size holds a PNG of exactly that size (IHDR width and height).
for size in 16 22 24 32 48 64 128 256; do
  icon=$PREFIX/share/icons/hicolor/${size}x${size}/apps/vantrel.png
  if [ ! -f "$icon" ]; then fail "no ${size}x${size} icon"; continue; fi
  header=$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')
  want=$(printf '49484452%08x%08x' "$size" "$size")
  [ "$header" = "$want" ] || fail "icon ${size}x${size} is not a ${size} pixel PNG ($header)"
done

# ---- desktop entry and MIME types ----------------------------------------------
desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects vantrel.desktop"
grep -qx 'Exec=vantrel %f' "$DESKTOP" || fail "the desktop entry does not start vantrel"
grep -qx 'Icon=vantrel' "$DESKTOP" || fail "the desktop entry names another icon"
mkdir -p "$WORK/mimedb/packages"
cp "$MIME" "$WORK/mimedb/packages/"
update-mime-database "$WORK/mimedb" 2>"$WORK/mimedb.err" ||
  fail "update-mime-database rejects vantrel.xml: $(cat "$WORK/mimedb.err")"
for type in lshader shader; do
  grep -qx "50:text/x-vantrel-$type:\*\.$type" "$WORK/mimedb/globs2" ||
    fail "*.$type is not text/x-vantrel-$type"
  grep -q "^MimeType=.*text/x-vantrel-$type;" "$DESKTOP" ||
    fail "the desktop entry does not open text/x-vantrel-$type"
done

# ---- the installed command-line tool ---------------------------------------------
mkdir -p "$WORK/run"
cd "$WORK/run"
printf 'textures/wall\n{\n\t{\n\t\tmap textures/wall.tga\n\t\tblendfunc add\n\t}\n}\n' > wall.shader
check=$("$PREFIX/bin/vantrel-cli" check wall.shader) || fail "vantrel-cli check failed: $check"
grep -qx 'wall.shader: 0 error(s), 0 warning(s)' <<<"$check" || fail "check said: $check"
"$PREFIX/bin/vantrel-cli" convert wall.shader wall.lshader >/dev/null ||
  fail "vantrel-cli convert failed"
listed=$("$PREFIX/bin/vantrel-cli" list wall.lshader 2>/dev/null) || fail "vantrel-cli list failed"
[ "$listed" = "$(printf 'textures/wall\t1\t0')" ] || fail "list of the converted file: $listed"

# ---- the installed data folder -----------------------------------------------------
# Every file of the source data folder (sample materials, their textures, the
# GLSL programs) is installed unchanged, and each sample material reads cleanly.
INSTALLED_DATA=$PREFIX/share/vantrel/data
while IFS= read -r -d '' file; do
  relative=${file#"$SOURCE_DATA"/}
  cmp -s "$file" "$INSTALLED_DATA/$relative" || fail "not installed as in the source: data/$relative"
done < <(find "$SOURCE_DATA" -type f -print0)
for material in "$INSTALLED_DATA"/materials/*.lshader "$INSTALLED_DATA"/materials/*.shader; do
  check=$("$PREFIX/bin/vantrel-cli" check "$material" 2>&1) || fail "vantrel-cli check failed: $check"
  grep -qx "$material: 0 error(s), 0 warning(s)" <<<"$check" || fail "check said: $check"
done

# ---- the installed render program ----------------------------------------------------
# It finds the installed data folder by itself: the picture of a sample equals
# the one drawn with the source tree's data folder named, and differs from
# one drawn without the sample textures (the checker). Nothing is reported.
SAMPLE=$INSTALLED_DATA/materials/layers.lshader
render() { env -u DISPLAY "$PREFIX/bin/vantrel-cli" render --shape sphere --size 96x96 "$@"; }
mkdir -p "$WORK/run/empty"
if render "$SAMPLE" layers/detail installed.png >render.out 2>render.err; then
  [ ! -s render.err ] || fail "render reported: $(cat render.err)"
  render --data "$SOURCE_DATA" "$SAMPLE" layers/detail source.png >/dev/null 2>&1 ||
    fail "render with the source data folder failed"
  render --data "$WORK/run/empty" "$SAMPLE" layers/detail checker.png >/dev/null 2>&1 || true  # exits 1: no textures
  cmp -s installed.png source.png || fail "the installed render differs from the one with the source data"
  ! cmp -s installed.png checker.png || fail "the installed render shows no sample texture"
else
  fail "the installed render failed: $(cat render.err)"
fi

# ---- the installed editor ----------------------------------------------------------
DISPLAY_RUN=()
if [ -z "${DISPLAY:-}" ]; then DISPLAY_RUN=(xvfb-run -a -s '-screen 0 1280x1024x24'); fi
# The test display refuses a connection now and then while many tests open
# theirs at the same moment, and GTK gives up at the first refusal: a start
# that failed for that alone is tried again.
run_editor() {
  local attempt
  for attempt in 1 2 3 4 5; do
    if "${DISPLAY_RUN[@]}" "$PREFIX/bin/vantrel" --screenshot shot.png wall.lshader >editor.out 2>editor.err; then
      return 0
    fi
    grep -q 'Unable to initialize GTK' editor.err || return 1
    sleep 0.2
  done
  return 1
}
if run_editor; then
  grep -qx "Search path: $PREFIX/share/vantrel/data" editor.out ||
    fail "the editor did not start on the installed data folder: $(grep -i 'search path' editor.out)"
  grep -q 'Invalid search path' editor.out && fail "the editor reported an invalid search path"
  grep -q "Screenshot saved: " editor.out || fail "the editor did not save its screenshot"
  [ "$(head -c 4 shot.png | od -An -c | tr -d ' ')" = '211PNG' ] || fail "shot.png is no PNG"
  expect_file vantrelLayout.cfg
else
  fail "the installed editor failed: $(cat editor.err)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installed files failed" >&2
  exit 1
fi
echo "The installed programs, data folder and desktop files work from $PREFIX"
