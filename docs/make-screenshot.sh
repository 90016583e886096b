#!/bin/sh
# Makes the README's picture of a game in progress, docs/screenshot.png, from the input script
# docs/screenshot.script. Usage: docs/make-screenshot.sh [path to the vectorfront executable]
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/release/vectorfront}
"$game" --headless --script docs/screenshot.script --screenshot docs/screenshot.png
echo "docs/screenshot.png written"
