#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, only when one is missing,
# so a second run on a ready machine installs nothing and asks for no password.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-apps netpbm
)
[ "${1:-}" = "--runtime-only" ] && packages=(cmake ninja-build g++ pkg-config libsdl2-dev libfreetype-dev \
  libfontconfig-dev fonts-dejavu-core libpng-dev nlohmann-json3-dev libcli11-dev libgtest-dev libbenchmark-dev)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
    exit 1
  fi
  run_as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -qq
"${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
