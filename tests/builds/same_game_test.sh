# One seeded 20,000-frame --autoplay game gives the same state hash twice in this build and in
# every other build of this source tree (build/asan, build/debug, ... as the presets make them)
# that is at least as new as this build's program. Exit 77 (skipped) when there is none.
#   bash same_game_test.sh path/to/vectorfront source-folder
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "${2:?usage: same_game_test.sh path/to/vectorfront source-folder}" && pwd)
frames=${VF_SAME_GAME_FRAMES:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hash_of() {  # PROGRAM NAME: runs the game and prints its state hash
  # The sanitizer builds' leak report is not what this test is about; the rest of ASan stays on.
  ASAN_OPTIONS=detect_leaks=0 "$1" --headless --autoplay --seed 31 --frames "$frames" --dump "$work/$2.json" > /dev/null
  python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['stateHash'])" "$work/$2.json"
}

expected=$(hash_of "$program" this)
status=0
[ "$(hash_of "$program" again)" = "$expected" ] || { echo "FAIL: two runs of $program differ"; status=1; }
others=0
for other in "$source_dir"/build/*/vectorfront; do
  [ -x "$other" ] && [ "$other" != "$program" ] || continue
  if [ "$other" -ot "$program" ]; then
    echo "not compared: $other is older than $program (rebuild it to compare)"
    continue
  fi
  others=$((others + 1))
  hash=$(hash_of "$other" "other$others")
  if [ "$hash" = "$expected" ]; then
    echo "same game: $other"
  else
    echo "FAIL: $other ends $frames frames at stateHash $hash, $program at $expected"
    status=1
  fi
done
[ $status -ne 0 ] && exit $status
if [ $others -eq 0 ]; then
  echo "no other build to compare with"
  exit 77
fi
echo "all $((others + 1)) builds end at stateHash $expected"
