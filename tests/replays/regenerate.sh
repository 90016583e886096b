#!/usr/bin/env bash
# Re-records the expected state hashes of every replay in this folder:
#   tests/replays/regenerate.sh path/to/vectorfront
# Each NAME.script is replayed headless to its quit frame, and its state hash at frame 1, at every
# 500th frame and at the quit frame is written to NAME.hashes. Run it when a change of the rules
# is meant to change the game, and say so in the commit. A script's `seed`, `autoplay` and
# `scenario` lines start the same game as the recording did.
set -euo pipefail
program=${1:?usage: regenerate.sh path/to/vectorfront}
folder=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for script in "$folder"/*.script; do
  name=$(basename "$script" .script)
  hashes="$folder/$name.hashes"
  last=$(awk '$2 == "quit" { print $1 }' "$script" | sort -n | tail -1)
  frames=$(python3 -c "import sys; n=int(sys.argv[1]); print(*sorted({1, *range(500, n + 1, 500), n}))" "${last:?$script has no quit line}")
  cp "$script" "$work/run.script"
  for frame in $frames; do echo "$frame dump $work/$frame.json" >> "$work/run.script"; done
  "$program" --headless --script "$work/run.script" > /dev/null
  {
    echo "# Expected state hashes of $name.script: frame, stateHash. Written by regenerate.sh."
    for frame in $frames; do
      python3 -c "import json, sys; print(sys.argv[2], json.load(open(sys.argv[1]))['stateHash'])" "$work/$frame.json" "$frame"
    done
  } > "$hashes"
  echo "$name: $(echo $frames | wc -w) hashes"
done
