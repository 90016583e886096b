#!/usr/bin/env bash
# Installs the Debian packages that are missing for one kind of build, and nothing else:
#   scripts/install-deps.sh          the game, the tests, the benchmarks and the smoke test (./test)
#   scripts/install-deps.sh --game   only what building and running the game needs (./play)
#   scripts/install-deps.sh --list [--game]   prints the package names, one a line, and installs nothing
#   scripts/install-deps.sh --runtime         prints what the installed game needs, one a line
# On a ready machine it prints nothing, installs nothing and asks for no password.
set -euo pipefail

# The one list: each package with the build that first needs it, and what the installed game needs
# of it at run time (the Debian package's dependencies, scripts/make-deb.sh). The game's build
# needs the "game" rows; the test build needs every row.
packages=(
  # package            needed by  installed package needs at run time  what for
  "cmake               game       -                                   configures the build"
  "ninja-build         game       -                                   runs the build"
  "g++                 game       libstdc++6,libgcc-s1,libc6          compiles it"
  "pkg-config          game       -                                   finds SDL2, FreeType and fontconfig"
  "libsdl2-dev         game       libsdl2-2.0-0                       the window, keyboard and mouse"
  "libfreetype-dev     game       libfreetype6                        renders the text"
  "libfontconfig-dev   game       libfontconfig1                      chooses the font"
  "fonts-dejavu-core   game       fonts-dejavu-core                   the upright and bold faces of the font"
  "fonts-dejavu-extra  game       fonts-dejavu-extra                  the oblique faces, so italic text is slanted"
  "libpng-dev          game       libpng16-16                         writes screenshots"
  "libzstd-dev         game       libzstd1                            compresses the replay viewer's keyframes"
  "nlohmann-json3-dev  game       -                                   writes the state dump"
  "libcli11-dev        game       -                                   reads the command line"
  "libenet-dev         game       libenet7                            carries network play (--host, --join)"
  "libgtest-dev        test       -                                   the unit tests"
  "libbenchmark-dev    test       -                                   the benchmarks"
  "libsdl2-gfx-dev     test       -                                   the yardstick the benchmarks time our drawing primitives against"
  "xvfb                test       -                                   the windowed smoke test's X server"
  "xdotool             test       -                                   the smoke test's keys"
  "x11-apps            test       -                                   the smoke test's window capture (xwd)"
  "netpbm              test       -                                   the smoke test's picture check"
  "python3             test       -                                   the command-line tests read dumps and screenshots"
  "clang               test       -                                   compiles the fuzz targets"
  "libclang-rt-dev     test       -                                   libFuzzer and clang's sanitizer run-times"
  "desktop-file-utils  test       -                                   the install test validates the desktop entry"
  "appstream           test       -                                   the install test validates the AppStream metainfo"
  "groff-base          test       -                                   the install test renders the man page"
  "iproute2            test       -                                   the slow-link network test's namespaces (ip netns)"
  "nftables            test       -                                   the slow-link network test's packet loss and counters"
  "vde2                test       -                                   the slow-link network test's switches and delay (wirefilter)"
)

usage() { echo "usage: scripts/install-deps.sh [--list] [--game] | --runtime" >&2; }
kind=test
list_only=false
runtime=false
for argument in "$@"; do
  case "$argument" in
    --game) kind=game ;;
    --list) list_only=true ;;
    --runtime) runtime=true ;;
    -h | --help) usage; exit 0 ;;
    *) echo "install-deps.sh: unknown argument '$argument'" >&2; usage; exit 2 ;;
  esac
done

if $runtime; then
  for row in "${packages[@]}"; do
    read -r _ _ needs _ <<<"$row"
    [ "$needs" = - ] || tr ',' '\n' <<<"$needs"
  done
  exit 0
fi

wanted=()
for row in "${packages[@]}"; do
  read -r package needed_by _ <<<"$row"
  if [ "$kind" = test ] || [ "$needed_by" = game ]; then wanted+=("$package"); fi
done
if $list_only; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt's own account of each package goes to a log, shown only when the installation fails.
log="$(cd "$(dirname "$0")/.." && pwd)/build/install-deps.log"
mkdir -p "$(dirname "$log")"
echo "Installing missing packages (a few minutes; log in build/install-deps.log): ${missing[*]}" >&2
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
    exit 1
  fi
  run_as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! { "${run_as_root[@]}" apt-get update -qq && "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "error: installing the packages failed (log above, also in build/install-deps.log)" >&2
  exit 1
fi
