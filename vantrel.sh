#!/bin/sh
# Vantrel's two commands on a fresh Debian 12: installs the Debian packages
# that are missing (make, the compiler, CMake, pkg-config, the libraries and
# the test tools), then hands over to the Makefile. Plain POSIX sh, so that
# it runs before anything else is installed.
set -eu
cd "$(dirname "$0")"

usage() {
    cat <<'USAGE'
Usage: ./vantrel.sh COMMAND [EDITOR ARGUMENTS]
  run      install what is missing, build, start the editor
  test     install what is missing, build, run every test
  install  build and install into PREFIX (default /usr/local)
  package  build the Debian package into build/
USAGE
}

[ $# -ge 1 ] || { usage >&2; exit 2; }
command=$1
shift
case "$command" in
    run|test|install|package) ;;
    -h|--help|help) usage; exit 0 ;;
    *) echo "vantrel.sh: unknown command: $command" >&2; usage >&2; exit 2 ;;
esac

# The package script is bash, which every Debian system has; it installs
# make among the rest and says what to do when it cannot.
bash scripts/install-deps.sh

if [ "$command" = run ] && [ $# -gt 0 ]; then
    exec make run ARGS="$*"
fi
exec make "$command"
