#!/usr/bin/env bash
# Installs the Debian 12 packages Vantrel builds, runs and tests with, when
# any is missing. Uses sudo when not run as root; says what to run when
# neither root nor sudo is at hand.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  dpkg-dev file desktop-file-utils shared-mime-info
  libwxgtk3.2-dev libgtk-3-dev libglew-dev liblua5.4-dev libsdl2-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  lua5.4
  libgl1-mesa-dri libgl-dev libglx-dev libx11-dev libegl-dev libegl-mesa0
  xvfb xauth
  locales
  clang libclang-rt-14-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    cat >&2 <<EOM
Vantrel needs these Debian packages, and installing them needs root:
  ${missing[*]}
This account is not root and sudo is not installed. Ask an administrator
to run, as root:
  apt-get update && apt-get install --no-install-recommends ${missing[*]}
or run this command again as root.
EOM
    exit 1
  fi
  SUDO="sudo"
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
