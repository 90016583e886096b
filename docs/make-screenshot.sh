#!/bin/sh
# Makes the README's pictures from their input scripts: a game in progress, docs/screenshot.png
# (docs/screenshot.script), and the end screen of a game, docs/end-screen.png
# (docs/end-screen.script). Usage: docs/make-screenshot.sh [path to the vectorfront executable]
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/release/vectorfront}
"$game" --headless --script docs/screenshot.script --screenshot docs/screenshot.png
echo "docs/screenshot.png written"
"$game" --headless --script docs/end-screen.script --screenshot docs/end-screen.png
echo "docs/end-screen.png written"
