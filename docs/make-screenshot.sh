#!/bin/sh
# Makes the README's pictures from their input scripts: a game in progress, docs/screenshot.png
# (docs/screenshot.script), and the end screen of a game, docs/end-screen.png
# (docs/end-screen.script), and the replay viewer opened from that end screen, docs/replay-viewer.png
# (docs/replay-viewer.script writes it itself: the picture is the viewer's, not the game's at exit). Usage: docs/make-screenshot.sh [path to the vectorfront executable]
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/release/vectorfront}
"$game" --headless --script docs/screenshot.script --screenshot docs/screenshot.png
echo "docs/screenshot.png written"
"$game" --headless --script docs/end-screen.script --screenshot docs/end-screen.png
echo "docs/end-screen.png written"
"$game" --headless --script docs/replay-viewer.script
echo "docs/replay-viewer.png written"
